// Cls_Fiin_Fiit_XML: the values a supplier's NF-e gave for one item (the item's tags), kept on
// the item's row from the reading of the XML or the load and stored once, at the document's
// first save, in `Fiscal_Document_In_Item_Source`.
#pragma once

#include <string>

namespace purchasing::inbound {

struct Cls_Fiin_Fiit_XML {
  int XML_nItem = 0;
  std::string XML_cProd;
  std::string XML_cEan;
  std::string XML_xProd;
  std::string XML_NCM;
  std::string XML_CFOP;
  std::string XML_uCom;
  double XML_qCom = 0;
  double XML_vUnCom = 0;
  std::string XML_uTrib;
  double XML_qTrib = 0;
  double XML_vUnTrib = 0;
  double XML_vProd = 0;
  double XML_vFrete = 0;
  double XML_vSeg = 0;
  double XML_vDesc = 0;
  double XML_vOutro = 0;
  double XML_vBCSTRet = 0;
  double XML_vICMSSTRet = 0;
};

}  // namespace purchasing::inbound
