/*
 * Shows one production order in locked fields that the user can read but not edit. The constructor
 * builds the single tab, and VoqLoad fills it from one order_summary query, formatting dates and
 * quantities for display.
 */
#include "production/screens/orders/frmOP_Detalhes.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "production/orders/order_form_store.h"

namespace production {

frmOP_Detalhes::frmOP_Detalhes() : ui::Form("frmOP_Detalhes") {
  SetCaption("Resumo da Ordem de Produção");
  tabGeral.SetTabCaption(0, "Geral");
  for (ui::TextBox* box : {&txtDesc_Tecn, &txtMemo}) {
    box->SetMultiLine(true);
    box->SetLocked(true);
    box->SetFontName("Courier New");
  }
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement(tabGeral, 0)
      .row()
      .field("OP Nº:", panOP)
      .field("Emissão:", panEmissao)
      .done()
      .field("Pedido Atrelado:", panDoc_Atrelado)
      .row()
      .field("Programação:", panProgramacao)
      .field("Quantidade:", panQuantidade)
      .done()
      .field("Descrição de NF:", panProd_Desc)
      .field("Descrição Técnica:", txtDesc_Tecn)
      .field("Observações:", txtMemo);
  ui::Placement(*this).wide(tabGeral).buttons({cmdFechar});
}

void frmOP_Detalhes::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The locked boxes take the form's own colour so that they do not look like fields open to
  // typing.
  txtDesc_Tecn.SetBackColor(BackColor());
  txtMemo.SetBackColor(BackColor());
}

void frmOP_Detalhes::VoqLoad(const std::string& pror_pkey, const std::string& prom_pkey) {
  const std::optional<order_form::OrderSummary> s =
      order_form::order_summary(Session().Connection(), pror_pkey, prom_pkey);
  // With no summary the fields keep whatever they held; no message is shown.
  if (!s) return;
  panOP.SetCaption(s->number);
  // A zero date means none was recorded and is shown as blank.
  panEmissao.SetCaption(s->issued.micros() == 0 ? "" : vb::Format(s->issued, "dd/mm/yyyy"));
  txtDesc_Tecn.SetText(s->desc_tecn);
  txtMemo.SetText(s->memo);
  panProd_Desc.SetCaption(s->product);
  panDoc_Atrelado.SetCaption(s->linked_sale.empty() ? "<NÃO POSSUI>" : "PV: " + s->linked_sale);
  // Three cases: blank when no programming was asked for, its sequence when it was found, and the
  // notice when one was asked for but not found.
  panProgramacao.SetCaption(!s->programming_asked  ? ""
                            : s->programming_found ? s->sequence
                                                   : "<NÃO PROGRAMADO>");
  panQuantidade.SetCaption(vb::Format(vb::Variant(s->quantity), "#,###,##0.00##"));
}

}  // namespace production
