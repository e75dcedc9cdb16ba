/*
 * Lists the payables of one document and adds up their two totals while the rows are being filled.
 * The constructor only builds the layout and wires the events, so the list stays empty until
 * SetFiin_Pkey is called. Each row carries its title key in a hidden column, and the buttons and
 * the double click read it there to open the title.
 */
#include "purchasing/screens/inbound/dialogs/frm_Fiscal_Document_In_Financ.h"

#include "core/session/session_context.h"
#include "finance/screens/titles/title_openers.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "purchasing/inbound/dialogs/payables_view_store.h"

namespace purchasing::inbound {

frm_Fiscal_Document_In_Financ::frm_Fiscal_Document_In_Financ()
    : ui::Form("frm_Fiscal_Document_In_Financ") {
  SetCaption(kCaption);
  lvwTitulos.SetView(ui::lvwReport);
  lvwTitulos.SetFullRowSelect(true);
  lvwTitulos.AddColumn(-1, "", "Documento", 1600);
  lvwTitulos.AddColumn(-1, "", "Vencimento", 1200);
  lvwTitulos.AddColumn(-1, "", "Valor de Emissão", 1500, ui::lvwColumnRight);
  lvwTitulos.AddColumn(-1, "", "Valor Líquido", 1500, ui::lvwColumnRight);
  // Zero width hides the key from the user; tbrTopa_ButtonClick reads it back as sub-item 4, so
  // this column must keep its position.
  lvwTitulos.AddColumn(-1, "", "topa_pkey", 0);
  for (ui::Panel* p : {&panTotal_Emissao, &panTotal_Liquido}) {
    p->SetCaption(vb::Format(vb::Variant(vb::Currency()), "CURRENCY"));
    p->SetAlignment(ui::vbRightJustify);
  }
  ui::Placement form(*this);
  form.buttons({cmdDetalhes, cmdAlterar})
      .wide(lvwTitulos)
      .row()
      .field("Totais:", panTotal_Emissao)
      .field(panTotal_Liquido)
      .done()
      .buttons({cmdCancel});
  cmdDetalhes.Click = [this] { tbrTopa_ButtonClick("Detalhes"); };
  cmdAlterar.Click = [this] { tbrTopa_ButtonClick("Alterar"); };
  cmdCancel.Click = [this] { Unload(); };
  lvwTitulos.DblClick = [this] { tbrTopa_ButtonClick("Detalhes"); };
}

void frm_Fiscal_Document_In_Financ::SetFiin_Pkey(const std::string& fiin_pkey) {
  // Clearing first lets the method be called again for another document without mixing rows.
  lvwTitulos.ClearItems();
  vb::Currency value, net;
  for (const dialogs::PayableLine& l :
       dialogs::document_payables(Session().Connection(), fiin_pkey)) {
    ui::ListItem& item = lvwTitulos.AddItem(-1, "", l.number);
    // A payable without a due date gets a blank cell.
    item.SetSubItems(1, l.due ? vb::Format(vb::Variant(*l.due), "dd/MM/yyyy") : "");
    item.SetSubItems(2, vb::Format(vb::Variant(l.value), "STANDARD"));
    item.SetSubItems(3, vb::Format(vb::Variant(l.net), "STANDARD"));
    item.SetSubItems(4, l.key);
    // The totals add the amounts themselves, not the formatted texts of the cells.
    value += l.value;
    net += l.net;
  }
  panTotal_Emissao.SetCaption(vb::Format(vb::Variant(value), "CURRENCY"));
  panTotal_Liquido.SetCaption(vb::Format(vb::Variant(net), "CURRENCY"));
}

void frm_Fiscal_Document_In_Financ::tbrTopa_ButtonClick(const std::string& key) {
  // With other keys turned away here, whatever is not "Alterar" further down must be "Detalhes"
  // and opens read-only.
  if (key != "Detalhes" && key != "Alterar") return;
  const ui::ListItem* item = lvwTitulos.SelectedItem();
  if (!item) return;
  finance::titles::show_payable(item->SubItems(4), {.updatable = key == "Alterar"});
}

}  // namespace purchasing::inbound
