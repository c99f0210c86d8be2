// Internal: the seams as the output routines call them.
#pragma once

#include <QString>

#include "render/graphics.h"

class QPrinter;

namespace Output::detail {
QString askSaveFile(const QString& fileType, const QString& defaultName);
bool askPageSetup(QPrinter& printer);
bool askPrint(QPrinter& printer);
void tell(const QString& message);
void drawn(int view, Module1::Graphics& g, const QString& stamp);
}  // namespace Output::detail
