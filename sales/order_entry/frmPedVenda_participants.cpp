// The professionals who take part in the sale, each with the commission percent, value and
// payment condition of that commission; the percent and the value follow each other over
// the document total.
#include "core/session_context.h"
#include "core/voq_proc_forms.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/frmPedVenda.h"
#include "sales/order_entry/order_entry_cells.h"
#include "sales/order_entry/store/order_entry_store.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

void frmPedVenda::cmdAdd_Profissional_Click() {
  const auto refuse = [](const char* text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, kTitle);
  };
  if (perProfissional.Description().empty()) {
    refuse("Selecione um profissional primeiro.");
    return;
  }
  const std::string E = Session().CompanyCode;
  if (vb::Left(vb::UCase(Session().Database), 13) == "QUENDA_CAMBUI") {
    const std::string type = oe::distributor_type(E + perProfissional.Code());
    if (type != "00002" && type != "00003") {
      refuse(
          "As configurações atuais exigem que o Profissional esteja classificado em seu "
          "cadastro como sendo [Tipo de Fornecedor = Profissional]. O profissional selecionado "
          "atualmente não satisfaz essa condição.");
      return;
    }
  } else if (perPartic_CondPagto.Description().empty()) {
    refuse("Informe a Condição de Pagamento primeiro.");
    return;
  }
  ui::ReportRecord& r = rptProfissionais.Records().Add();
  const double percent = read_number(txtProfissional_Comissao.Text());
  set_cell(r, 0, vb::Trim(perProfissional.Description()));
  set_cell(r, 1, vb::Trim(perPartic_CondPagto.Description()));
  set_cell(r, 2, percent);
  r.Item(2).SetCaption(vb::Format(percent, "Standard") + "%");
  set_cell(r, 3, read_number(txtProfissional_Valor.Text()), "Currency");
  set_cell(r, 4, E + perProfissional.Code());
  set_cell(r, 5, E + perPartic_CondPagto.Code());
  rptProfissionais.Populate();
  perProfissional.ClearField();
  txtProfissional_Comissao.SetText("0");
  txtProfissional_Valor.SetText("0");
  Voq_Proc::SafeSetFocus(&perProfissional);
}

void frmPedVenda::txtProfissional_Comissao_Change() {
  if (bComissao_Em_Calculo) return;
  bComissao_Em_Calculo = true;
  const double total = Total_Geral().to_double();
  txtProfissional_Valor.SetText(
      vb::Format(total * read_number(txtProfissional_Comissao.Text()) / 100, "Standard"));
  bComissao_Em_Calculo = false;
}

void frmPedVenda::txtProfissional_Valor_Change() {
  if (bComissao_Em_Calculo) return;
  bComissao_Em_Calculo = true;
  const double total = Total_Geral().to_double();
  txtProfissional_Comissao.SetText(vb::Format(
      total > 0 ? read_number(txtProfissional_Valor.Text()) / total * 100 : 0.0, "Standard"));
  bComissao_Em_Calculo = false;
}

}  // namespace sales
