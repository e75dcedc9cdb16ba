#include "fiscal/saved_document/nota_fiscal_recalc.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/invoice_model/nota_fiscal_memo.h"
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "fiscal/saved_document/nota_fiscal_ibscbs_rows.h"
#include "fiscal/saved_document/nota_fiscal_transparency.h"
#include "fiscal/saved_document/nota_fiscal_writeback.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_lookup_store.h"
#include "registers/movement_type/moviment_type_lookups.h"

namespace fiscal::nf {
namespace {

[[noreturn]] void missing_product(const SavedItem& i) {
  const std::string position = i.fiot_sequ.empty() ? i.fiot_pkey : i.fiot_sequ;
  std::string product = vb::Trim(i.fiot_prod_fkey);
  if (!i.fiot_prod_desc.empty()) product += " - " + i.fiot_prod_desc;
  throw vb::RuntimeError(Cls_NotaFiscal::kErroProdutoExcluido,
                         "O item " + position + " da nota fiscal (produto " + product +
                             ") refere-se a um produto que não existe mais no cadastro. A nota "
                             "fiscal não foi recalculada.",
                         kRecalcSource);
}

// The memo texts of the calculation: each entry's text appended to observation 1 or 2.
MemoTexts collect_memo(Cls_NotaFiscal& model, const std::string& site) {
  MemoTexts memo;
  for (long i = 1; i <= model.Memo_Count(); ++i) {
    int position = 0;
    const std::string t = model.Memo(i)->GetMemo(position, &model, site);
    if (t.empty()) continue;
    std::string& target = position == 2 ? memo.memo2 : memo.memo1;
    if (!target.empty()) target += "\r\n";
    target += t;
  }
  return memo;
}

bool transaction_open() {
  db::Connection& c = Session().Connection();
  return c.transaction_depth() > 0 && !c.rollback_only();
}

// Whether the computed memo texts replace the stored ones. The user is asked only while no
// transaction holds locks; a caller inside its own transaction answers beforehand.
bool replace_memo(bool bShow_Mensagem, std::optional<bool> memo_answer) {
  if (!bShow_Mensagem) return true;
  if (memo_answer) return *memo_answer;
  if (transaction_open()) return false;
  return vb::MsgBox(kMemoQuestion, vb::vbYesNo + vb::vbQuestion, core::kAppTitle) == vb::vbYes;
}

// The items' shares as Recalcular_Rateios would store them after the header is written.
std::optional<std::vector<ItemShares>> shares_of(Cls_NotaFiscal& model, const SavedDocument& s) {
  std::vector<ShareInput> inputs;
  for (long i = 1; i <= model.Count(); ++i) {
    Cls_NotaFiscal_Item& item = *model.Item(i);
    inputs.push_back(
        {TaxDecimal::from_double(item.Unitario()) * TaxDecimal(item.Quantidade()),
         item.Desconto_ZFM_ICMS() + item.Desconto_ZFM_PIS() + item.Desconto_ZFM_COFINS()});
  }
  return item_shares(inputs, model.Total_Produto() + model.Total_Servico(), s.fiou_tran_valu,
                     s.fiou_disc_valu, s.fiou_desp_acce);
}

}  // namespace

SavedDocumentReads read_saved_document_reads(const SavedDocument& s) {
  const db::Connection::Read reads[] = {
      registers::moviment_type_invoice_switches_read(s.fiou_moty_fkey),
      site_iss_rate_read(s.fiou_site),
      registers::customer_lookups::final_consumer_read(s.fiou_cust_fkey),
      saved_items_read(s.key),
      stored_total_read(s.key),
      series_model_read(s.fiou_seri),
  };
  std::vector<db::Recordset> rs = Session().Connection().open_together(reads);
  SavedDocumentReads r;
  r.moty = movement_type_switches_of(rs[0]);
  r.iss_rate = site_iss_rate_of(rs[1]);
  r.customer_final_consumer = registers::customer_lookups::final_consumer_of(rs[2]);
  r.items = saved_items_of(std::move(rs[3]));
  r.stored_total = stored_total_of(rs[4]);
  r.series_model = series_model_of(rs[5]);
  return r;
}

LoadedDocument load_saved_document(const SavedDocument& s, MissingProduct missing) {
  SavedDocumentReads reads;
  reads.iss_rate = site_iss_rate(s.fiou_site);
  reads.customer_final_consumer = customer_final_consumer(s.fiou_cust_fkey);
  reads.items = read_saved_items(s.key);
  return load_saved_document(s, missing, reads);
}

LoadedDocument load_saved_document(const SavedDocument& s, MissingProduct missing,
                                   const SavedDocumentReads& reads) {
  LoadedDocument loaded;
  loaded.model = std::make_unique<Cls_NotaFiscal>();
  Cls_NotaFiscal& m = *loaded.model;
  const vb::Currency iss_rate = reads.iss_rate;
  m.Moty_Pkey(s.fiou_moty_fkey);
  m.Estado_Destino(vb::Trim(s.fiou_deli_stat));
  m.Pais_Destino(s.fiou_deli_coun);
  m.Frete_Valor(s.fiou_tran_valu);
  m.Despesas_Acessorias_Valor(s.fiou_desp_acce);
  m.Seguro_Valor(s.fiou_insu_valu);
  m.Desconto_Nota_Valor(s.fiou_disc_valu);
  const std::string dist = vb::Trim(s.fiou_dist_fkey);
  m.Dist_Pkey(dist);
  m.Cust_Pkey(dist.empty() ? vb::Trim(s.fiou_cust_fkey) : std::string());
  loaded.customer_final_consumer = reads.customer_final_consumer;

  const vb::Currency hundred = vb::Currency::from_units(100);
  const std::vector<SavedItem>& rows = reads.items;
  // The items' products in one read, not one as each item is given its product.
  std::vector<std::string> keys;
  for (const SavedItem& row : rows) keys.push_back(row.fiot_prod_fkey);
  m.Item_Document()->load_products(keys);
  for (const SavedItem& row : rows) {
    if (!row.product_exists) {
      if (missing == MissingProduct::Fail) missing_product(row);
      continue;
    }
    auto item = std::make_shared<Cls_NotaFiscal_Item>(m.Item_Document());
    item->Fiot_ID = row.fiot_id;
    item->Fiot_Pkey = row.fiot_pkey;
    item->Prod_Pkey(row.fiot_prod_fkey);
    item->ICMS_Aliquota(row.fiot_tax1_rate);
    item->ICMS_BaseCalculo_Aliquota(hundred - row.fiot_tax1_redu);
    item->IPI_Aliquota(row.fiot_tax2_rate);
    item->ISS_Aliquota(iss_rate);
    item->Quantidade(row.fiot_qty);
    item->Unitario(row.fiot_unit_pric);
    item->Situacao_Tributaria_A(row.fiot_prod_trib_situ_a);
    item->Situacao_Tributaria_B(row.fiot_prod_trib_situ);
    item->CSOSN(row.fiot_cson_fkey);
    item->Fabricado(row.prod_fabricado);
    item->Soma_No_Total_NF(row.fiot_entra_total_nf);
    m.Add_Item(std::move(item));
  }
  return loaded;
}

void calculate_loaded_document(LoadedDocument& loaded, const SavedDocument& s,
                               bool bReajustar_ICMS) {
  loaded.model->CalculateBuffer(bReajustar_ICMS, loaded.customer_final_consumer, s.fiou_cust_fkey,
                                vb::Currency(), true, s.fiou_site);
}

}  // namespace fiscal::nf

namespace fiscal {

bool Cls_NotaFiscal::Recalcular(const std::string& sFiou_Pkey, bool bUpdate_Accounts,
                                bool bUpdate_Memo,
                                std::unique_ptr<Cls_NotaFiscal>* objReturn_Nota_Fiscal,
                                bool bReajustar_ICMS, bool bShow_Mensagem,
                                std::optional<bool> memo_answer) {
  recalc_notice_.clear();
  vb::BusyPointer busy;
  vb::DoEvents();
  const auto saved = nf::read_saved_document(sFiou_Pkey);
  if (!saved) return false;

  // Everything is read and calculated, and the user asked, before the first write; the reads
  // after the header's go together.
  const nf::SavedDocumentReads reads = nf::read_saved_document_reads(*saved);
  const nf::MovementTypeSwitches moty = reads.moty;
  nf::LoadedDocument loaded = nf::load_saved_document(*saved, nf::MissingProduct::Fail, reads);
  nf::calculate_loaded_document(loaded, *saved, bReajustar_ICMS);
  Cls_NotaFiscal& model = *loaded.model;
  const bool write_ibscbs = nf::site_writes_ibscbs(saved->fiou_site);
  const Money old_total = reads.stored_total;
  nf::MemoTexts memo;
  if (bUpdate_Memo && model.Memo_Count() > 0) {
    memo = nf::collect_memo(model, saved->fiou_site);
    memo.write = (!memo.memo1.empty() || !memo.memo2.empty()) &&
                 nf::replace_memo(bShow_Mensagem, memo_answer);
  }
  const std::string& seri_modelo = reads.series_model;
  const auto shares = nf::shares_of(model, *saved);

  bool receivables_refused = false;
  {
    Marn_Generic::TransactionScope tx(nf::kRecalcSource);
    // Each item's update also carries its shares of freight, discount and expenses: the rule
    // of Recalcular_Rateios over the totals the header receives, without a second pass.
    // Without the transparency law the items' transparency values are zeroed in the same
    // update; only the memo is cleared apart.
    nf::write_items(model, write_ibscbs, shares ? &*shares : nullptr, !moty.lei_transparencia);
    nf::write_header(*saved, model, memo, seri_modelo);
    if (moty.lei_transparencia)
      Recalcular_Lei_Transparencia(sFiou_Pkey);
    else
      nf::write_transparency_memo(sFiou_Pkey, "");
    nf::write_extension_totals(*saved, model, seri_modelo, loaded.customer_final_consumer,
                               moty.nfe_indFinal);
    // The memo states the sharing totals just written.
    Calcular_Memo_DIFAL(sFiou_Pkey);
    nf::write_other_taxes(sFiou_Pkey, model);
    if (bUpdate_Accounts) {
      const Money new_total = nf::stored_total(sFiou_Pkey);
      receivables_refused =
          new_total != old_total && !model.AccountRecalc(sFiou_Pkey, old_total, new_total);
    }
    if (receivables_refused)
      tx.rollback();
    else
      tx.commit();
  }
  if (objReturn_Nota_Fiscal) *objReturn_Nota_Fiscal = std::move(loaded.model);
  if (receivables_refused) {
    // Shown once the rewrite is undone, so no lock is held while the user reads it; inside a
    // caller's transaction the caller shows it after ending its own.
    if (Session().Connection().transaction_depth() > 0)
      recalc_notice_ = nf::kMovedTitlesMessage;
    else
      vb::MsgBox(nf::kMovedTitlesMessage, vb::vbExclamation + vb::vbOKOnly, core::kAppTitle);
    return false;
  }
  return true;
}

}  // namespace fiscal
