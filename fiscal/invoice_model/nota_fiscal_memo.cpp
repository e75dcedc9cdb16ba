// Memo entries of an outgoing document: the three add operations that keep them free of
// duplicates, and GetMemo, which fills a fiscal history's placeholders with the document's values.
#include "fiscal/invoice_model/nota_fiscal_memo.h"

#include <cmath>
#include <optional>

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/invoice_model/nota_fiscal_frame.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace nf {

std::string standard_text(double value) { return vb::Format(vb::Variant(value), "Standard"); }
std::string currency_text(double value) { return vb::Format(vb::Variant(value), "Currency"); }

}  // namespace nf

namespace {

bool contains(const std::string& text, std::string_view what) {
  return text.find(what) != std::string::npos;
}

void replace_all(std::string& text, std::string_view what, const std::string& by) {
  text = vb::Replace(text, what, by);
}

// The history's id as a number; nullopt for a key that is not one (no history has it).
std::optional<long long> history_id(const std::string& key) {
  const std::string k = vb::Trim(key);
  if (k.empty() || k.size() > 18) return std::nullopt;
  for (char c : k)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoll(k);
}

// "[ITEM i: B. CALC. ICMS RETIDO: R$ x/VALOR ICMS RETIDO: R$ y]" for each item with an ICMS
// substitution base, per unit.
std::string substitution_detail(const Cls_NotaFiscal& doc) {
  std::string out;
  const int count = doc.Count();
  for (int i = 1; i <= count; ++i) {
    Cls_NotaFiscal_Item& item = *doc.Item(i);
    const double qty = item.Quantidade().to_double();
    const double base = item.ICMS_Valor_Base_Subst_Tributaria().to_double();
    if (qty <= 0 || base <= 0) continue;
    out += "[ITEM " + std::to_string(i) +
           ": B. CALC. ICMS RETIDO: " + nf::currency_text(base / qty) + "/VALOR ICMS RETIDO: " +
           nf::currency_text(item.ICMS_Valor_Subst_Tributaria().to_double() / qty) + "]";
  }
  return out;
}

// The Simples Nacional credit of the branch's rate; false when there is none to show.
bool fill_simples_credit(std::string& text, const Cls_NotaFiscal& doc, const std::string& filial) {
  const std::string setting =
      Marn_Generic::GetSetting("@@SIMPLES_TRANSF_CRED_ICMS_ALIQ", nullptr, filial);
  const double rate = CalculationFrame::register_number(db::Value(setting));
  replace_all(text, "@@SIMPLES_TRANSF_CRED_ICMS_ALIQ", nf::standard_text(rate) + "% ");
  // The credit the items carry (each written in its NF-e's vCredICMSSN), so that the text and
  // the XML state one amount; the rate over the document's credit base when the items have none.
  const double items = doc.ICMS_Valor_Credito_SN().to_double();
  const double credit =
      items > 0 ? items : rate / 100 * doc.Pegar_Total_Produto_CSOSN_Tans_Credito();
  if (std::trunc(credit * 100) / 100 <= 0) return false;
  replace_all(text, "@SIMPLES_TRANSF_CRED_ICMS_VALOR", nf::currency_text(credit));
  return true;
}

// The SUFRAMA registration of the supplier, else of the customer, the document is for.
std::string suframa_of(const Cls_NotaFiscal& doc) {
  db::Value v;
  if (!doc.Dist_Pkey().empty())
    v = Marn_Generic::LookupValue("dist_suframa", "distributor", "dist_pkey",
                                  db::Value(doc.Dist_Pkey()));
  else if (!doc.Cust_Pkey().empty())
    v = Marn_Generic::LookupValue("cust_suframa", "customer", "cust_pkey",
                                  db::Value(doc.Cust_Pkey()));
  return vb::Trim(v.text_or_empty());
}

}  // namespace

std::string Cls_NotaFiscal_Memo::GetMemo(int& iReturn_Memo_Position, const Cls_NotaFiscal* objNF,
                                         const std::string& sFilial) const {
  auto direct = [&]() {
    if (!obs1_.empty()) {
      iReturn_Memo_Position = 1;
      return obs1_;
    }
    iReturn_Memo_Position = obs2_.empty() ? 1 : 2;
    return obs2_;
  };
  if (Hifs_Pkey.empty()) return direct();
  const auto id = history_id(Hifs_Pkey);
  if (!id) return direct();
  db::Recordset rs = Session().Connection().open(
      "SELECT hifs_desc, hifs_add_memo_to FROM Historicos_Fiscais WHERE hifs_id = $1::bigint",
      {db::Value(static_cast<long long>(*id))});
  if (rs.EOF_()) return direct();

  std::string text = vb::Trim(rs.Fields(0).Value().text_or_empty());
  const db::Value position = rs.Fields(1).Value();
  iReturn_Memo_Position = position.is_null() ? 1 : position.to_int();

  replace_all(text, "@FONTE_%", nf::standard_text(Aliquota) + "%");
  replace_all(text, "@FONTE_$", nf::currency_text(Valor.to_double()));
  if (objNF == nullptr) return text;

  if (contains(text, "@ST_DETALHE_ITEM_HORIZONTAL")) {
    replace_all(text, "@ST_DETALHE_ITEM_HORIZONTAL", substitution_detail(*objNF));
  } else if (contains(text, "@ST_DETALHE_ITEM_VERTICAL")) {
    // Recognised but given no replacement: the text keeps it.
  } else if (contains(text, "@SIMPLES_TRANSF_CRED_ICMS_VALOR") ||
             contains(text, "@@SIMPLES_TRANSF_CRED_ICMS_ALIQ")) {
    if (!fill_simples_credit(text, *objNF, sFilial)) return {};
  }
  if (contains(text, "@ZFM_ICMS"))
    replace_all(text, "@ZFM_ICMS", nf::currency_text(objNF->Total_Desconto_ZFM_ICMS().to_double()));
  if (contains(text, "@ZFM_PIS"))
    replace_all(text, "@ZFM_PIS", nf::currency_text(objNF->Total_Desconto_ZFM_PIS().to_double()));
  if (contains(text, "@ZFM_COFINS"))
    replace_all(text, "@ZFM_COFINS",
                nf::currency_text(objNF->Total_Desconto_ZFM_COFINS().to_double()));
  if (contains(text, "@SUFRAMA")) replace_all(text, "@SUFRAMA", suframa_of(*objNF));
  return text;
}

// --- the document's memo collection ---

std::int16_t Cls_NotaFiscal::Memo_Count() const {
  if (memos_.Count() > 32767) throw vb::RuntimeError(vb::kOverflow, "Overflow");
  return static_cast<std::int16_t>(memos_.Count());
}

const Cls_NotaFiscal::MemoPtr& Cls_NotaFiscal::Memo(long iIndex) const {
  return memos_.Item(iIndex);
}

void Cls_NotaFiscal::Adicionar_Memo_Valor(const std::string& sHifs_Pkey, double dAliquota,
                                          Money cValor) {
  for (const MemoPtr& memo : memos_) {
    if (memo->Hifs_Pkey != sHifs_Pkey) continue;
    memo->Aliquota += dAliquota;
    memo->Valor += cValor;
    return;
  }
  auto memo = std::make_shared<Cls_NotaFiscal_Memo>();
  memo->Hifs_Pkey = sHifs_Pkey;
  memo->Aliquota = dAliquota;
  memo->Valor = cValor;
  memos_.Add(std::move(memo));
}

// The history's text upper-cased and trimmed, through the shared single-value look-up; the
// calculation adds the same histories for many items, so each is read once per document.
const std::string& Cls_NotaFiscal::memo_history_text(const std::string& sHifs_Pkey) {
  auto it = memo_history_texts_.find(sHifs_Pkey);
  if (it != memo_history_texts_.end()) return it->second;
  const db::Value v = Marn_Generic::LookupValue("hifs_desc", "Historicos_Fiscais", "hifs_id",
                                                db::Value(sHifs_Pkey), {}, nullptr,
                                                /*quote=*/false);
  return memo_history_texts_.emplace(sHifs_Pkey, vb::UCase(vb::Trim(v.text_or_empty())))
      .first->second;
}

void Cls_NotaFiscal::Adicionar_Memo_Historico(const std::string& sHifs_Pkey) {
  for (const MemoPtr& memo : memos_) {
    if (memo->Hifs_Pkey == sHifs_Pkey) return;
    if (memo->Hifs_Pkey.empty() || sHifs_Pkey.empty()) continue;
    if (memo_history_text(memo->Hifs_Pkey) == memo_history_text(sHifs_Pkey)) return;
  }
  auto memo = std::make_shared<Cls_NotaFiscal_Memo>();
  memo->Hifs_Pkey = sHifs_Pkey;
  memos_.Add(std::move(memo));
}

void Cls_NotaFiscal::Adicionar_Memo_Observacao(std::string& sTexto, int iPosicao) {
  if (iPosicao != 1 && iPosicao != 2) return;
  sTexto = vb::Trim(sTexto);
  const std::string wanted = vb::UCase(sTexto);
  for (const MemoPtr& memo : memos_) {
    const std::string& held =
        iPosicao == 1 ? memo->Observacao_Direta_To_1() : memo->Observacao_Direta_To_2();
    if (vb::UCase(held) == wanted) return;
  }
  if (contains(sTexto, "@ISSQN_VALOR"))
    replace_all(sTexto, "@ISSQN_VALOR", nf::currency_text(ISS_Valor_Retido_Fonte().to_double()));
  auto memo = std::make_shared<Cls_NotaFiscal_Memo>();
  if (iPosicao == 1)
    memo->Observacao_Direta_To_1(sTexto);
  else
    memo->Observacao_Direta_To_2(sTexto);
  memos_.Add(std::move(memo));
}

}  // namespace fiscal
