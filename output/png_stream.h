// A PNG written row by row, so a picture larger than memory can spare is never whole.
#pragma once

#include <QString>

#include <memory>

class QIODevice;

namespace Output {

// 8-bit RGB rows in, PNG bytes out to the device. The rows are compressed for pictures
// that are mostly white: long runs of one colour, no filtering; the pixels are exactly
// the rows given.
class PngStream {
public:
    PngStream(QIODevice& device, int width, int height, int dotsPerMeter);
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    // The next `count` rows of the picture, 3 bytes a pixel, `stride` bytes apart.
    bool write(const uchar* first, qsizetype stride, int count);
    // After the last row: the end of the file. False when anything failed.
    bool finish();
    // Why it failed: libpng's message, or empty when the device failed (its owner knows).
    QString error() const;

    struct State;  // libpng's structures and what failed

private:
    std::unique_ptr<State> state_;
};

}  // namespace Output
