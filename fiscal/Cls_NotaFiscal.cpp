// The outgoing document's model: header, items and result collections.
#include "fiscal/Cls_NotaFiscal.h"

namespace fiscal {

Cls_NotaFiscal::Cls_NotaFiscal() = default;
Cls_NotaFiscal::~Cls_NotaFiscal() = default;

}  // namespace fiscal
