/*
 * Streams 8-bit RGB rows into a PNG on a QIODevice through libpng with its own write callbacks.
 * The constructor sets up libpng and writes the header. write() then takes rows in order, and
 * finish() writes the file's end once every row has arrived. Each libpng call runs behind its own
 * setjmp, because onError copies libpng's message into the shared State and longjmps back. Device
 * failures are tracked separately in deviceFailed and leave error() empty.
 */
#include "output/png_stream.h"

#include <QIODevice>

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace Output {

struct PngStream::State {
    QIODevice* device = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int width = 0;
    // Counts down from the picture's height; finish() refuses unless it has reached zero.
    int rowsLeft = 0;
    bool deviceFailed = false;
    bool failed = false;
    // Holds libpng's message, cut by qstrncpy to 255 characters plus the terminator.
    char message[256] = {};
};

namespace {

void writeBytes(png_structp png, png_bytep data, png_size_t length)
{
    // Once the device has failed, later bytes are dropped rather than written, so libpng carries
    // on and the failure is seen through deviceFailed after the call.
    auto* s = static_cast<PngStream::State*>(png_get_io_ptr(png));
    // A failed device stays failed; its owner reports the system's reason.
    if (!s->deviceFailed && s->device->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length))
            != static_cast<qint64>(length))
        s->deviceFailed = true;
}

// Nothing to flush: each write goes straight to the device.
void flushBytes(png_structp) {}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto* s = static_cast<PngStream::State*>(png_get_error_ptr(png));
    qstrncpy(s->message, message, sizeof s->message);
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors stop the stream.
void onWarning(png_structp, png_const_charp) {}

}  // namespace

// libpng reports errors by longjmp: the functions that call it hold no C++ objects.
PngStream::PngStream(QIODevice& device, int width, int height, int dotsPerMeter)
    : state_(std::make_unique<State>())
{
    State* s = state_.get();
    s->device = &device;
    s->width = width;
    s->rowsLeft = height;
    s->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, s, onError, onWarning);
    s->info = s->png ? png_create_info_struct(s->png) : nullptr;
    if (!s->info) {
        s->failed = true;
        qstrncpy(s->message, "not enough memory for the PNG writer", sizeof s->message);
        return;
    }
    // A libpng error during setup lands here with failed set, so write() and finish() then return
    // false at once.
    if (setjmp(png_jmpbuf(s->png))) {
        s->failed = true;
        return;
    }
    png_set_write_fn(s->png, s, writeBytes, flushBytes);
    png_set_IHDR(s->png, s->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dotsPerMeter > 0)
        png_set_pHYs(s->png, s->info, static_cast<png_uint_32>(dotsPerMeter), static_cast<png_uint_32>(dotsPerMeter),
                     PNG_RESOLUTION_METER);
    // White rows are runs of one byte: run-length deflate takes them at memory speed,
    // where filtering and the default search would spend seconds on nothing.
    png_set_filter(s->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(s->png, 1);
    png_set_compression_strategy(s->png, Z_RLE);
    png_set_compression_buffer_size(s->png, 256 * 1024);
    png_write_info(s->png, s->info);
}

PngStream::~PngStream()
{
    if (state_->png)
        png_destroy_write_struct(&state_->png, &state_->info);
}

namespace {

bool writeRows(PngStream::State* s, const uchar* first, qsizetype stride, int rows)
{
    // A libpng error in any row jumps back here and makes this return false.
    if (setjmp(png_jmpbuf(s->png)))
        return false;
    for (int y = 0; y < rows; ++y)
        png_write_row(s->png, first + y * stride);
    return true;
}

bool writeEnd(PngStream::State* s)
{
    if (setjmp(png_jmpbuf(s->png)))
        return false;
    png_write_end(s->png, nullptr);
    return true;
}

}  // namespace

bool PngStream::write(const uchar* first, qsizetype stride, int count)
{
    State* s = state_.get();
    if (s->failed || s->deviceFailed)
        return false;
    // For example, a width of 100 needs a stride of at least 300 bytes, and a count above the rows
    // still left is refused.
    if (count > s->rowsLeft || stride < 3 * static_cast<qsizetype>(s->width)) {
        s->failed = true;
        qstrncpy(s->message, "rows that do not fit the picture", sizeof s->message);
        return false;
    }
    s->failed = !writeRows(s, first, stride, count);
    // The count drops even when the write failed; failed then stops every later call.
    s->rowsLeft -= count;
    return !s->failed && !s->deviceFailed;
}

bool PngStream::finish()
{
    State* s = state_.get();
    if (s->failed || s->deviceFailed)
        return false;
    if (s->rowsLeft != 0) {
        s->failed = true;
        qstrncpy(s->message, "the picture ended early", sizeof s->message);
        return false;
    }
    s->failed = !writeEnd(s);
    return !s->failed && !s->deviceFailed;
}

QString PngStream::error() const
{
    return state_->failed ? QString::fromLatin1(state_->message) : QString();
}

}  // namespace Output
