// Cls_NotaFiscal: the outgoing fiscal document held in memory. Callers fill its header and items,
// run CalculateBuffer once and read the items' taxes, the totals, the other taxes withheld and
// the memo entries back. A saved document is recalculated through Recalcular, which builds a new
// document from the saved rows. The members that act on a saved document or a series take a key
// and use none of the object's state.
//
// Each section below is kept by the code that implements it; the calculation stages themselves
// are free functions over the document and its calculation frame (fiscal/nota_fiscal_stages.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/Cls_NotaFiscal_Item.h"
#include "fiscal/item_tax_document.h"
#include "platform/vb/currency.h"

namespace fiscal {

// One other tax that the movement type names as withheld on the document.
struct Cls_NotaFiscal_Taxes {
  std::string Tax_Pkey;
  std::string Tax_Name;
  vb::Currency Tax_Base_Calculo;
  double Tax_Fonte_Perc = 0;
  vb::Currency Tax_Fonte_Valor;
  double Tax_Mensal_Perc = 0;
  vb::Currency Tax_Mensal_Valor;
  double Tax_Trimestral_Perc = 0;
  vb::Currency Tax_Trimestral_Valor;
};

// --- memo entries ---
struct Cls_NotaFiscal_Memo;
// --- end memo entries ---

struct CalculationFrame;

class Cls_NotaFiscal {
 public:
  using Money = vb::Currency;
  using ItemPtr = std::shared_ptr<Cls_NotaFiscal_Item>;
  using MemoPtr = std::shared_ptr<Cls_NotaFiscal_Memo>;

  Cls_NotaFiscal();
  ~Cls_NotaFiscal();
  Cls_NotaFiscal(const Cls_NotaFiscal&) = delete;
  Cls_NotaFiscal& operator=(const Cls_NotaFiscal&) = delete;

  // --- model: header, collections ---
  // --- end model ---

  // --- calculation frame and exception map ---
  // --- end calculation frame ---

  // --- totals ---
  // --- end totals ---

  // --- memo texts ---
  // --- end memo texts ---

  // --- recalculation of a saved document ---
  // --- end recalculation ---

  // --- side recalculations, receivables and import cost ---
  // --- end side recalculations ---

  // --- numbering ---
  // The next number of a sequence of outgoing documents, as decimal digits without leading
  // zeros: the highest number stored plus one. Each is taken inside the transaction that stores
  // it (fiscal/nota_fiscal_numbering.h): the sequence stays locked until that transaction ends,
  // so two workstations never get one number and a rolled-back save gives its number back.
  static std::string GetNSU();
  static std::string GetNext_NFE_Number(const std::string& sSerie);
  static std::string GetNext_Group_Number();
  static std::string GetNext_NFSE_RPS(const std::string& sSerie);
  static std::string GetNext_NFSE_Lote_Interno_Envio(const std::string& sSerie);
  static std::string GetNext_ECF_Number(const std::string& sSerie);
  // --- end numbering ---

  // --- issued document: printing, promissory notes, cancellation, mail, loyalty, card fees ---
  // --- end issued document ---

 private:
  // --- model state ---
  // --- end model state ---

  // --- calculation state ---
  // --- end calculation state ---

  // --- totals state ---
  // --- end totals state ---

  // --- memo state ---
  // --- end memo state ---

  // --- recalculation state ---
  // --- end recalculation state ---
};

}  // namespace fiscal
