// Growing 1-based storage behind comm, fs, ts and pos.
#include "engine/module1.h"

#include <cassert>

namespace Module1 {

namespace {
// Grows v so that index is valid, with half the old size again as slack: a size of 21 and an index
// of 21 give 21 + 1 + 10 = 32 slots. Slot 0 is kept, so the 1-based callers simply leave it
// unused.
template <class V>
void growTo(V& v, Integer index)
{
    assert(index >= 0);
    if (index >= static_cast<Integer>(v.size()))
        v.resize(static_cast<std::size_t>(index) + 1 + v.size() / 2);
}
}  // namespace

std::string& CommandList::operator()(Integer i)
{
    growTo(entries_, i);
    return entries_[static_cast<std::size_t>(i)];
}

// Removes entry i and moves the later ones down, then appends an empty string so the list keeps
// its length. An i outside the list removes nothing, yet the list still grows by one.
void CommandList::erase(Integer i)
{
    if (i >= 0 && i < static_cast<Integer>(entries_.size()))
        entries_.erase(entries_.begin() + i);
    entries_.emplace_back();
}

void CommandList::resetStorage() { entries_.assign(26, std::string()); }

// Each operation is a flat block of 16 values, row l and column k at l * 4 + k. Only n can grow
// the table.
Single& RotationParts::operator()(Integer l, Integer k, Integer n)
{
    assert(l >= 0 && l <= 3 && k >= 0 && k <= 3);
    growTo(ops_, n);
    return ops_[static_cast<std::size_t>(n)][static_cast<std::size_t>(l * 4 + k)];
}

// Removes count operations starting at n, each time appending a zeroed one so the table keeps its
// length. It stops early once n lies past the end.
void RotationParts::erase(Integer n, Integer count)
{
    for (Integer i = 0; i < count && n < static_cast<Integer>(ops_.size()); ++i) {
        ops_.erase(ops_.begin() + n);
        ops_.emplace_back();
    }
}

void RotationParts::resetStorage() { ops_.assign(21, {}); }

Single& Columns4::operator()(Integer j, Integer n)
{
    assert(j >= 0 && j <= 4);
    growTo(cols_, n);
    return cols_[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)];
}

void Columns4::erase(Integer n, Integer count)
{
    for (Integer i = 0; i < count && n < static_cast<Integer>(cols_.size()); ++i) {
        cols_.erase(cols_.begin() + n);
        cols_.emplace_back();
    }
}

void Columns4::reserve(Integer columns) { growTo(cols_, columns); }

// The count includes slot 0, so 21 columns give indices 0 .. 20.
void Columns4::resetStorage(Integer columns)
{
    cols_.assign(static_cast<std::size_t>(columns), {});
}

}  // namespace Module1
