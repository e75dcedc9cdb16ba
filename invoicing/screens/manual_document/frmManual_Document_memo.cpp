// The memo texts of the manual document: built from the invoice model's memo entries, applied
// or added from the fiscal histories, and the IPI base note of a return whose IPI moves into
// the accessory expenses. Also the month's instalments the tax calculation asks for.
#include "core/clock/marn_generic_server_date.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/invoice_model/nota_fiscal_memo.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;
using Money = vb::Currency;

// Builds a temporary invoice model from the header fields and item rows, has it calculated and
// spreads the resulting memo texts over two memo boxes. The header and all items must be in the
// model before CalculateBuffer runs, and the memo entries are read after it. Total_Duplicatas_Mes
// supplies one input of that calculation, while the history commands further down write to the
// boxes independently of it.
void frmManual_Document::Gerar_Memo() {
  const ui::BusyPointer busy;
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(moviment_type_key());
  doc.Estado_Destino(cboDeli_Stat.Text());
  doc.Pais_Destino(txtDeli_Country.Text());
  doc.Frete_Valor(Money::from_double(txtFrete.Value()));
  doc.Despesas_Acessorias_Valor(Money::from_double(txtDespesas_Acessorias.Value()));
  const std::string recipient = recipient_key();
  if (optFornecedor.Value()) {
    doc.Dist_Pkey(recipient);
  } else {
    doc.Cust_Pkey(recipient);
  }
  for (int r = 0; r < rptItens.Records().Count(); ++r) {
    const ui::ReportRecord& row = rptItens.Records().Record(r);
    const auto cell = [&row](int c) { return Money::from_double(number_of(row.Item(c).Value())); };
    auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
    item->Prod_Pkey(vb::Trim(row.Item(kProdPkey).Value().text_or_empty()));
    item->ICMS_Aliquota(cell(kICMS));
    item->ICMS_BaseCalculo_Aliquota(cell(kBC));
    item->IPI_Aliquota(cell(kIPI));
    item->ISS_Aliquota(cell(kISS));
    item->Quantidade(cell(kQtde));
    // Passed as a plain number, not through Money like the other figures, so decimals beyond
    // Currency's four are not lost.
    item->Unitario(number_of(row.Item(kUnitario).Value()));
    item->Situacao_Tributaria_A(row.Item(kSTA).Value().text_or_empty());
    item->Situacao_Tributaria_B(row.Item(kSTB).Value().text_or_empty());
    item->CSOSN(row.Item(kCSOSN).Value().text_or_empty());
    doc.Add_Item(item);
  }
  // Always false for a supplier. A customer that is not found is treated as a default Party.
  const bool non_contributor =
      !optFornecedor.Value() && customer(recipient).value_or(Party{}).final_consumer;
  const std::string branch = branch_code();
  doc.CalculateBuffer(false, non_contributor, recipient, Total_Duplicatas_Mes(), true, branch);
  std::string fisco, memo2;
  for (int i = 1; i <= doc.Memo_Count(); ++i) {
    // Reset for each entry, since GetMemo can change it: 2 sends the text to the second memo,
    // anything else to the fiscal one.
    int position = 1;
    const std::string text = doc.Memo(i)->GetMemo(position, &doc, branch);
    if (text.empty()) continue;
    std::string& target = position == 2 ? memo2 : fisco;
    target += target.empty() ? text : "\r\n" + text;
  }
  // A blank result leaves the box as it is; otherwise its whole content is replaced.
  if (!vb::Trim(fisco).empty()) txtMemo_infAdFisco.SetText(fisco);
  if (!vb::Trim(memo2).empty()) txtMemo2.SetText(memo2);
}

Money frmManual_Document::Total_Duplicatas_Mes() {
  const vb::DateTime today = Marn_Generic::GetServerDate();
  Money total;
  for (int r = 0; r < rptDuplicatas.Records().Count(); ++r) {
    const ui::ReportRecord& row = rptDuplicatas.Records().Record(r);
    const vb::Variant& due = row.Item(1).Value();
    // Rows without a valid due date are left out of the sum instead of stopping it.
    if (!vb::IsDate(due)) continue;
    const vb::DateTime d = vb::CDate(due);
    // The year is compared too, so the same month of another year does not count. Instalments of
    // 100 and 50 due this month and 70 due next month give 150.
    if (d.month() == today.month() && d.year() == today.year())
      total += Money::from_double(number_of(row.Item(2).Value()));
  }
  return total;
}

namespace {
// The order here ties each history list to its memo. The index is not checked, so callers must
// pass 0 to 3.
ui::TextBox& memo_of(frmManual_Document& f, int index) {
  ui::TextBox* const memos[] = {&f.txtMemo, &f.txtMemo2, &f.txtMemo_Interno, &f.txtMemo_infAdFisco};
  return *memos[index];
}
}  // namespace

void frmManual_Document::cmdAplicar_Historico_Click(int index) {
  if (cboHistorico[index].ListIndex() == -1) {
    exclaim("Selecione um histórico primeiro.");
    return;
  }
  // Replaces the memo's whole text with the chosen history.
  memo_of(*this, index).SetText(history_text(vb::Trim(ui::selected_key(cboHistorico[index]))));
}

void frmManual_Document::cmdSomar_Historico_Click(int index) {
  if (cboHistorico[index].ListIndex() == -1) {
    exclaim("Selecione um histórico primeiro.");
    return;
  }
  ui::TextBox& memo = memo_of(*this, index);
  // Appends with no separator: "A" followed by "B" gives "AB".
  memo.SetText(memo.Text() + history_text(vb::Trim(ui::selected_key(cboHistorico[index]))));
}

}  // namespace invoicing
