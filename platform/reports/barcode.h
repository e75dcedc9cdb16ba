// Bar codes for report pages, encoded by zint: the bars (or the modules of a QR code) of the
// data placed inside a box, as filled rectangles in page points. Linear codes fill the box;
// a QR code keeps its square, centred in the box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/reports/page.h"

namespace reports {

// Raises vb::RuntimeError 20524 ("Código de barras inválido ...") when the data cannot be
// encoded in the symbology (letters in an EAN-13, a wrong check digit, an empty text).
Barcode make_barcode(Symbology symbology, std::string_view data, const Rect& box);

// "i25", "code128", "ean13", "qr" (any letter case); false for another name.
bool symbology_by_name(std::string_view name, Symbology& out);

}  // namespace reports
