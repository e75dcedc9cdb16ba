#include "fiscal/screens/nfe_config/frmNFe_WebServices.h"

#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "fiscal/nfe_config/web_service_store.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

namespace tx = nfe_transmission;

const char* environment_name(int environment) {
  return environment == 1 ? "Produção" : "Homologação";
}

}  // namespace

frmNFe_WebServices::frmNFe_WebServices() : ui::Form("frmNFe_WebServices") {
  SetCaption(" Nota Fiscal Eletrônica - Endereços dos Serviços da SEFAZ");
  const char* headers[] = {"Autorizador", "Modelo", "Ambiente", "Serviço", "Endereço"};
  for (int c = 0; c < 5; ++c) grdServicos.SetTextMatrix(0, c, headers[c]);
  grdServicos.SetColWidth(4, 6600);
  cboAmbiente.AddItem("Produção");
  cboAmbiente.SetItemData(cboAmbiente.NewIndex(), 1);
  cboAmbiente.AddItem("Homologação");
  cboAmbiente.SetItemData(cboAmbiente.NewIndex(), 2);
  txtAutorizador.SetMaxLength(10);
  txtModelo.SetMaxLength(2);
  txtServico.SetMaxLength(30);
  txtEndereco.SetMaxLength(250);
  grdServicos.RowColChange = [this] { grdServicos_RowColChange(); };
  cmdGravar.Click = [this] { cmdGravar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdFechar.SetCancel(true);
  ui::Placement(*this)
      .wide(grdServicos)
      .row()
      .field("Autorizador:", txtAutorizador)
      .field("Modelo:", txtModelo)
      .field("Ambiente:", cboAmbiente)
      .field("Serviço:", txtServico)
      .done()
      .field("Endereço:", txtEndereco)
      .buttons({cmdGravar, cmdFechar});
}

void frmNFe_WebServices::Form_Load() {
  Voq_Proc::CenterForm(*this);
  fill();
}

void frmNFe_WebServices::fill() {
  const std::vector<tx::WebServiceRow> rows = tx::web_service_rows(Session().Connection());
  grdServicos.SetRows(1);
  for (const tx::WebServiceRow& r : rows)
    grdServicos.AddItem(r.authoriser + "\t" + r.model + "\t" + environment_name(r.environment) +
                        "\t" + r.service + "\t" + r.url);
}

void frmNFe_WebServices::grdServicos_RowColChange() {
  const int row = grdServicos.Row();
  if (row < 1) return;
  txtAutorizador.SetText(grdServicos.TextMatrix(row, 0));
  txtModelo.SetText(grdServicos.TextMatrix(row, 1));
  cboAmbiente.SetListIndex(grdServicos.TextMatrix(row, 2) == "Produção" ? 0 : 1);
  txtServico.SetText(grdServicos.TextMatrix(row, 3));
  txtEndereco.SetText(grdServicos.TextMatrix(row, 4));
}

void frmNFe_WebServices::cmdGravar_Click() {
  tx::WebServiceRow row;
  row.authoriser = vb::UCase(vb::Trim(txtAutorizador.Text()));
  row.model = vb::Trim(txtModelo.Text());
  row.environment = cboAmbiente.ListIndex() < 0
                        ? 0
                        : static_cast<int>(cboAmbiente.ItemData(cboAmbiente.ListIndex()));
  row.service = vb::Trim(txtServico.Text());
  row.url = vb::Trim(txtEndereco.Text());
  try {
    Marn_Generic::TransactionScope scope("frmNFe_WebServices.cmdGravar_Click()");
    tx::save_web_service(Session().Connection(), row);
    scope.commit();
  } catch (const std::invalid_argument& e) {
    ui::MsgBox(e.what(), ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  fill();
  ui::MsgBox("Endereço do serviço gravado.", ui::vbInformation, Voq_Proc::kMessageTitle);
}

}  // namespace fiscal
