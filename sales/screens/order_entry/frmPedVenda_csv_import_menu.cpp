// The import pop-up menu's commands and the repricing items of the installation that has price
// factors; the service-order button of a new document.
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

void frmPedVenda::wire_import_events() {
  mnuImportar_NF.Click = [this] { mnuImportar_NF_Click(); };
  mnuImportar_CSV.Click = [this] { mnuImportar_CSV_Click(); };
  mnuImportar_CSV_Fabri.Click = [this] { mnuImportar_CSV_Fabri_Click(); };
  mnuImportar_Preco_Contrato.Click = [this] { mnuImportar_Preco_Contrato_Click(); };
  mnuZUN_Mudar_Fator.Click = [this] { mnuZUN_Mudar_Fator_Click(); };
  mnuZUN_Mudar_Lista_Preco.Click = [this] { mnuZUN_Mudar_Lista_Preco_Click(); };
  cmdFechar_OS_Novo.Click = [this] { cmdFechar_OS_Novo_Click(); };
  cmdEmbalagens.Click = [this] { cmdEmbalagens_Click(); };
}

void frmPedVenda::import_start_up() {
  const bool zun = vb::UCase(vb::Trim(Session().CustomizationId)) == "ZUN";
  // The import menu only pops up from its button: no menu bar above the window for it.
  mnuImportar.SetVisible(false);
  mnuZUN_Mudar_Fator.SetVisible(zun);
  mnuZUN_Mudar_Lista_Preco.SetVisible(zun);
  lblFator_Incremento.SetVisible(zun);
  iFator_Incremento = 0;
  show_price_factor();
  colOS_Liberar.clear();
  cmdFechar_OS_Novo.SetEnabled(true);
}

}  // namespace sales
