// The question Export… asks first: which picture, in which format.
#pragma once

#include "output/export/export.h"

#include <functional>
#include <optional>

namespace ExportChoice {

struct Answer {
    int what = Export::kSheet;  // Export::kSheet or a view 1..3
    Export::Format format = Export::Format::Pdf;
};
// What the question offers first: the sheet, in the format last exported.
Answer proposed();
// Asks over the main window; none when cancelled.
std::optional<Answer> ask();
// Replaces the dialog (tests answer for the user); nullptr restores it.
void setSeam(std::function<std::optional<Answer>()> seam);

}  // namespace ExportChoice
