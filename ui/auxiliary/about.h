// The About routine and the program's two pictures.
#pragma once

#include <QImage>

namespace Module1 {
// Sets version and websource, fills the introduction window's texts and shows it.
void about();
// Loaded from the resources on first use and kept for the run.
const QImage& orbelle();
const QImage& orbelle_key();
}  // namespace Module1
