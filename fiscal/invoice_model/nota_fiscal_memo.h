// Cls_NotaFiscal_Memo: one memo entry of an outgoing document, either a fiscal history (with the
// rate and value of the withholdings recorded under it) or one direct observation text. GetMemo
// turns it into the line the document prints, filling the history's placeholders with the
// document's values.
#pragma once

#include <string>

#include "platform/vb/currency.h"

namespace fiscal {

class Cls_NotaFiscal;

struct Cls_NotaFiscal_Memo {
  std::string Hifs_Pkey;  // empty for a direct observation
  double Aliquota = 0;    // shown by "@FONTE_%"
  vb::Currency Valor;     // shown by "@FONTE_$"

  void Observacao_Direta_To_1(const std::string& v) { obs1_ = v; }
  const std::string& Observacao_Direta_To_1() const { return obs1_; }
  void Observacao_Direta_To_2(const std::string& v) { obs2_ = v; }
  const std::string& Observacao_Direta_To_2() const { return obs2_; }

  // The entry's text and, in iReturn_Memo_Position, the observation (1 or 2) it goes to. A
  // history that no longer exists gives an empty text for observation 1. Without objNF only
  // "@FONTE_%" and "@FONTE_$" are filled.
  std::string GetMemo(int& iReturn_Memo_Position, const Cls_NotaFiscal* objNF,
                      const std::string& sFilial) const;

 private:
  std::string obs1_, obs2_;
};

namespace nf {
// The regional "STANDARD" and "CURRENCY" texts of an amount (1.234,56 and R$ 1.234,56), two
// decimals, halves away from zero.
std::string standard_text(double value);
std::string currency_text(double value);
}  // namespace nf

}  // namespace fiscal
