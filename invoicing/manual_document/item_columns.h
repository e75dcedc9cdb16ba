// The columns of the manual document's item grid, by the item index each cell has in a row, and
// the objects a row carries beside its cells (its import declarations and the source items it
// was taken over from).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"
#include "purchasing/inbound/audit/Cls_DI.h"

namespace invoicing::manual {

enum ItemColumn : int {
  kCodigo = 0,
  kProduto = 1,
  kUN = 2,
  kQtde = 3,
  kUnitario = 4,
  kDesc = 5,
  kTotal = 6,
  kCFOP = 7,
  kICMS = 8,
  kBC = 9,
  kValorBCICMS = 10,
  kValorICMS = 11,
  kIPI = 12,
  kValorBCIPI = 13,
  kValorIPI = 14,
  kISS = 15,
  kSTA = 16,
  kSTB = 17,
  kCSOSN = 18,
  kNCM = 19,
  kCSTIPI = 20,
  kCENQIPI = 21,
  kCSTPIS = 22,
  kCSTCOFINS = 23,
  kPIS = 24,
  kValorBCPIS = 25,
  kValorPIS = 26,
  kCOFINS = 27,
  kValorBCCOFINS = 28,
  kValorCOFINS = 29,
  kMVA = 30,
  kBaseST = 31,
  kValorST = 32,
  kSomaNota = 33,
  kIIBC = 34,
  kIIDA = 35,
  kIIIOF = 36,
  kIIValor = 37,
  kDI = 38,
  kIIAduaneiro = 39,
  kISSQNFonte = 40,
  kPISFontePerc = 41,
  kPISFonte = 42,
  kCOFINSFontePerc = 43,
  kCOFINSFonte = 44,
  kCSLLFontePerc = 45,
  kCSLLFonte = 46,
  kDescTecnica = 47,
  kMovEstoque = 48,
  kDocAtendido = 49,
  kItemPed = 50,
  kListPrice = 51,
  kProdPkey = 52,
  kPrmoKey = 53,
  kStockFactor = 54,
  kOsitKey = 55,
  kRemessaKey = 56,
  kPendingReturn = 57,
  kReferences = 58,
  kRqdKey = 59,
  kOserKey = 60,
  kICMSDeson = 61,
  kIBSCBSCST = 62,
  kIBSCBSClass = 63,
  kIBSCBSvBC = 64,
  kIBSCBSpUF = 65,
  kIBSCBSvUF = 66,
  kIBSCBSpMun = 67,
  kIBSCBSvMun = 68,
  kIBSCBSpCBS = 69,
  kIBSCBSvCBS = 70,
  kItemColumns = 71,
};

// The import declarations of an item and their additions: the model the purchasing area keeps.
using purchasing::import::Cls_DI;
using purchasing::import::Cls_DI_Detail;
using purchasing::import::Cls_DI_Detail_Adicoes;

// One source item a row was taken over from, and the quantity taken.
struct Cls_Referencia {
  std::string Fiit_Pkey;
  std::string Fiot_Pkey;
  double Quantidade = 0;
};

// The objects of one row: shared, so a change hands the dialog the row's own declarations.
struct ItemObjects {
  std::shared_ptr<Cls_DI> di;
  std::shared_ptr<std::vector<Cls_Referencia>> references;
};

// One import purchase-order item being nationalised.
struct Cls_Nacionalization {
  std::string Prod_Pkey;
  std::string Buoi_Pkey;
  std::string Buyo_Pkey;
  double Qtde_Recebida = 0;
};

}  // namespace invoicing::manual
