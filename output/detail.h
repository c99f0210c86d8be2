// Internal: the seams as the output routines call them.
#pragma once

#include <QString>

#include <functional>

#include "render/graphics.h"

class QPrinter;

namespace Output::detail {
// view ("ab") names the dialog: "Save the ab view".
QString askSaveFile(const QString& fileType, const QString& defaultName, const QString& view);
bool askPageSetup(QPrinter& printer);
bool askPrint(QPrinter& printer);
void showPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint);
void tell(const QString& message);
void drawn(int view, Module1::Graphics& g, const QString& stamp);
// Empty when `needed` bytes for pictures of width x height fit in a safe share of the free
// memory; otherwise the message, ending in what to choose instead.
QString memoryRefusal(qint64 needed, qint64 width, qint64 height, const QString& instead);
}  // namespace Output::detail
