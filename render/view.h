// Drawing one view of the diagram: mapping, frame, glyphs, position markers, display.
#pragma once

#include "engine/module1.h"
#include "render/graphics.h"

namespace Module1 {

// COORDINATE MAPPING AND FRAME
Single xw(Single f);
Single yh(Single f);
void clearwin(Graphics& g);
void page(Graphics& g);
void graphLine(Graphics& g, Integer style, Single x1, Single y1, Single x2, Single y2);

// SYMMETRY-ELEMENT GLYPHS
void horiz(Graphics& g, Integer style);
void vert(Graphics& g, Integer style);
void par(Graphics& g, Integer style);
void vertaxis(Graphics& g, Single p, Single h);
void horizaxis(Graphics& g, Single p, Single h);
void paraxis(Graphics& g, Single a, Single b);
void inversion(Graphics& g, Single skew, Single a, Single b, Single h);

// EQUIVALENT-POSITION MARKERS
void plot_equiv(Graphics& g, Integer view);

// VIEW RENDERER
void axes(Graphics& g, Integer view, const QString& acrossLabel, const QString& downLabel);
void display(Graphics& g, Integer view);
// One command's symbols in one view, as display() draws each entry of the list.
void draw_command(Graphics& g, Integer view, const std::string& command);

}  // namespace Module1
