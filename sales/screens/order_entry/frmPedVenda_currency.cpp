// The export switch and the foreign currency: both price every line in another currency, so
// changing either empties the item grid. With lines in the grid the user is asked first; a
// refusal puts the switch or the currency back as it was and keeps the lines.
#include "core/session/session_context.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

// Keeps the export switch, the currency combo and the item grid in step. Both click handlers ask
// for confirmation before lines are lost, and on refusal restore the old choice under bRevertendo,
// which makes the handlers ignore the change they cause themselves. iMonetary_Atual holds the last
// accepted currency, with -1 for none, and is what a refused change goes back to.
void frmPedVenda::fill_currencies() {
  cboMonetary.Clear();
  for (const order_entry::ListEntry& e : order_entry::currencies()) cboMonetary.AddItem(e.text);
  iMonetary_Atual = -1;
}

bool frmPedVenda::confirm_lines_removed() {
  // Loading a document and an empty grid count as consent, so no question appears then.
  if (bLoading || rptItens.Records().Count() == 0) return true;
  return ui::MsgBox(
             "Esta alteração remove todos os itens do documento, que deverão ser incluídos "
             "novamente.\r\n\r\nConfirma a alteração?",
             ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kTitle) == ui::vbYes;
}

void frmPedVenda::show_foreign_fields(bool shown) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &lblPreco_Moeda, &txtProd_Sell_Price_Extrangeiro, &lblFrete_Estrangeiro,
           &txtFrete_Estrangeiro, &lblDespAcess_Estrangeiro, &txtDespAcess_Estrangeiro})
    c->SetVisible(shown);
}

void frmPedVenda::chkExportacao_Click() {
  if (bRevertendo) return;
  const bool ticked = chkExportacao.Value() == 1;
  if (ticked && cboMonetary.ListCount() == 0) {
    ui::MsgBox(
        "Não existem unidades monetárias estrangeiras cadastradas, impossibilitando o uso "
        "deste recurso.",
        ui::vbOKOnly | ui::vbExclamation, kTitle);
    chkExportacao.SetValue(0);  // runs the unticked case
    return;
  }
  if (!confirm_lines_removed()) {
    bRevertendo = true;
    // Puts back the opposite of the new state; the flag stops this from asking again.
    chkExportacao.SetValue(ticked ? 0 : 1);
    bRevertendo = false;
    return;
  }
  if (!ticked) {
    // The flag keeps clearing the combo from being handled as a currency chosen by the user.
    bRevertendo = true;
    cboMonetary.SetListIndex(-1);
    bRevertendo = false;
    iMonetary_Atual = -1;
    cboMonetary.SetEnabled(false);
    txtCotacao_Moeda.SetText("0");
    txtCotacao_Moeda.SetEnabled(false);
    txtProd_Sell_Price_Extrangeiro.SetText("0");
    show_foreign_fields(false);
    FormataGrid_Itens();
    cmdDuplicatas_Clear_Click();
    return;
  }
  FormataGrid_Itens();
  cmdDuplicatas_Clear_Click();
  cboMonetary.SetEnabled(!bReadOnly);
  show_foreign_fields(true);
  txtCotacao_Moeda.SetEnabled(!bReadOnly);
  if (vb::UCase(Session().Database) == "TOLVAFIRE") txtCotacao_Moeda.SetText("1");
  // Comes last because selecting the first currency runs cboMonetary_Click, which sets the
  // captions and recomputes the totals.
  cboMonetary.SetListIndex(0);
}

void frmPedVenda::cboMonetary_Click() {
  if (bRevertendo || cboMonetary.ListIndex() < 0) return;
  // Picking the current currency again must not cost the user the lines.
  if (cboMonetary.ListIndex() == iMonetary_Atual) return;
  if (!confirm_lines_removed()) {
    bRevertendo = true;
    cboMonetary.SetListIndex(iMonetary_Atual);
    bRevertendo = false;
    return;
  }
  // Recorded after the confirmation, since a refusal needs the former index.
  iMonetary_Atual = cboMonetary.ListIndex();
  // Skips the first six characters of the entry: "000001 Dolar" gives "Preço em Dolar".
  const std::string caption = "Preço em " + vb::Trim(vb::Mid(cboMonetary.Text(), 7));
  lblPreco_Moeda.SetCaption(caption);
  if (ui::ReportColumn* col = rptItens.Columns().Find(item_col::PrecoMoeda))
    col->SetCaption(caption);
  rptItens.Records().DeleteAll();
  rptItens.Populate();
  CalculaTotais(true);
  refresh_memo_texts();
  Get_Day_Description();
}

}  // namespace sales
