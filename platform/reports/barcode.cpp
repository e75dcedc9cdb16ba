/*
 * Turns data into a list of bars placed inside a given box, using zint to encode it. make_barcode
 * checks the data, has zint encode it and lay it out as vector rectangles, then scales those to
 * the box. Failures end in invalid(), which raises runtime error 20524 with the data and the
 * reason.
 */
#include "platform/reports/barcode.h"

#include <zint.h>

#include <algorithm>
#include <memory>

#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace reports {

namespace {

int zint_code(Symbology s) {
  switch (s) {
    case Symbology::Interleaved2of5:
      return BARCODE_C25INTER;
    case Symbology::Code128:
      return BARCODE_CODE128;
    case Symbology::Ean13:
      return BARCODE_EANX;
    case Symbology::QrCode:
      return BARCODE_QRCODE;
  }
  return BARCODE_CODE128;
}

// Never returns, so the checks in make_barcode need no return after calling it.
[[noreturn]] void invalid(std::string_view data, const std::string& why) {
  throw vb::RuntimeError(20524, "Código de barras inválido '" + std::string(data) + "': " + why);
}

}  // namespace

// Case is ignored, and `out` is left untouched when the name is unknown.
bool symbology_by_name(std::string_view name, Symbology& out) {
  const std::string n = vb::LCase(name);
  if (n == "i25") {
    out = Symbology::Interleaved2of5;
  } else if (n == "code128") {
    out = Symbology::Code128;
  } else if (n == "ean13") {
    out = Symbology::Ean13;
  } else if (n == "qr") {
    out = Symbology::QrCode;
  } else {
    return false;
  }
  return true;
}

Barcode make_barcode(Symbology symbology, std::string_view data, const Rect& box) {
  if (data.empty()) invalid(data, "sem dados");
  // zint pads an odd Interleaved 2 of 5 with a zero and completes a 12-digit EAN-13 with its
  // check digit; a document's digits must stand as given, so both are refused here.
  if (symbology == Symbology::Interleaved2of5 && data.size() % 2 != 0) {
    invalid(data, "o 2 de 5 intercalado exige um número par de dígitos");
  }
  if (symbology == Symbology::Ean13 && data.size() != 13) {
    invalid(data, "o EAN-13 exige 13 dígitos");
  }
  // The symbol owns the vector read below, so it must outlive the loop that copies the rectangles.
  // The deleter frees both on every exit, including when invalid() throws.
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  if (!symbol) invalid(data, "sem memória");
  symbol->symbology = zint_code(symbology);
  symbol->show_hrt = 0;
  symbol->input_mode = UNICODE_MODE;
  const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                 static_cast<int>(data.size()));
  // Codes below ZINT_ERROR are warnings, and the symbol is still drawn.
  if (rc >= ZINT_ERROR) invalid(data, symbol->errtxt);
  if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
    invalid(data, symbol->errtxt);
  }
  const zint_vector& v = *symbol->vector;
  Barcode out;
  out.box = box;
  out.symbology = symbology;
  out.data = std::string(data);
  // An empty drawing returns without bars, which also avoids dividing by zero below.
  if (v.width <= 0 || v.height <= 0) return out;
  double sx = box.w / v.width;
  double sy = box.h / v.height;
  double ox = box.x;
  double oy = box.y;
  // A QR code must keep square modules, so the smaller scale serves both axes and the rest is
  // split as margin. A 50 by 50 symbol in a 100 by 60 box gets scale 1.2, is 60 wide and starts 20
  // from the left. Other symbologies stretch to fill the box.
  if (symbology == Symbology::QrCode) {
    sx = sy = std::min(sx, sy);
    ox += (box.w - v.width * sx) / 2;
    oy += (box.h - v.height * sy) / 2;
  }
  for (const zint_vector_rect* r = v.rectangles; r; r = r->next) {
    if (r->colour > 0 && r->colour != 7) continue;  // background colours
    out.bars.push_back({ox + r->x * sx, oy + r->y * sy, r->width * sx, r->height * sy});
  }
  return out;
}

}  // namespace reports
