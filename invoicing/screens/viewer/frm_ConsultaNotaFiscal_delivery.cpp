// The delivery place and the recipient's refresh: the separate delivery place switched on or
// off and filled from the customer's registered addresses, the recipient's data copied again
// from its register, and the city and country searches. Only screen fields change; the save
// stores them.
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/frmSearch_Enderecos_Cliente.h"
#include "forms/screens/search/generic_search.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/header_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer {

void frm_ConsultaNotaFiscal::chkEndereco_Entrega_Click() {
  const bool ticked = chkEndereco_Entrega.Value() == ui::vbChecked;
  fraEntrega.SetVisible(ticked);
  if (ticked) {
    // Registered delivery addresses exist only for customers.
    cmdBuscar_Endereco.SetEnabled(optCliente.Value() && document_change_);
    return;
  }
  // The state and country stay for the next time the place is switched on.
  for (ui::TextBox* t :
       {&txtEntrega_Identificacao, &txtEntrega_Nome, &txtEntrega_Bairro, &txtEntrega_CEP,
        &txtEntrega_Cidade, &txtEntrega_Complemento, &txtEntrega_Documento, &txtEntrega_IE,
        &txtEntrega_Endereco, &txtEntrega_Numero, &txtEntrega_Email, &txtEntrega_Telefone})
    t->SetText("");
}

void frm_ConsultaNotaFiscal::cmdBuscar_Endereco_Click() {
  Forms().unload<frmSearch_Enderecos_Cliente>();
  frmSearch_Enderecos_Cliente& picker = Forms().get<frmSearch_Enderecos_Cliente>();
  picker.Load();
  const std::string customer = Session().CompanyCode + perCliente.Code();
  picker.VoqLoad(customer);
  picker.ShowModal();
  if (picker.Success) {
    const store::DeliveryAddress a =
        store::delivery_address(customer, static_cast<long>(vb::Val(picker.Clend_ID)));
    if (a.found) {
      txtEntrega_Identificacao.SetText(a.name);
      txtEntrega_Bairro.SetText(a.neib);
      txtEntrega_CEP.SetText(a.zip);
      txtEntrega_Cidade.SetText(a.city);
      txtEntrega_Complemento.SetText(a.comp);
      txtEntrega_Documento.SetText(a.document);
      txtEntrega_Endereco.SetText(a.adrr);
      txtEntrega_Numero.SetText(a.numb);
      txtEntrega_Pais.SetText(a.coun);
      // An address abroad leaves the state list as it was.
      if (a.stat != "EX") cboEntrega_UF.SetText(a.stat);
    }
  }
  Forms().unload<frmSearch_Enderecos_Cliente>();
}

void frm_ConsultaNotaFiscal::cmdAtualizarCust_Deli_Click() {
  if (ui::MsgBox("Deseja atualizar as informações cadastrais da nota fiscal baseado no cadastro "
                 "do destinatário?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  const store::RecipientData r =
      store::recipient_data(Session().CompanyCode + perCliente.Code(), !optCliente.Value());
  if (!r.found) return;
  txtCust_Desc.SetText(r.desc);
  txtEndereco.SetText(r.adrr);
  Voq_Proc::SetMaskText(txtDocu_01, r.docu_01);
  txtIE.SetText(r.docu_02);
  txtIP.SetText(r.docu_03);
  txtNumero.SetText(r.numb);
  txtComplemento.SetText(r.comp);
  Voq_Proc::SetMaskText(txtCEP, r.zip);
  txtBairro.SetText(r.neib);
  txtCidade.SetText(r.city);
  txtPais.SetText(r.coun);
  cboEstado.SetText(r.stat);
  txtFone.SetText(r.phon);
}

void frm_ConsultaNotaFiscal::search_city(int index) {
  Cls_Search search;
  if (!search.City.ShowSearch()) return;
  (index == 0 ? txtCidade : txtEntrega_Cidade).SetText(search.City.CityName());
}

void frm_ConsultaNotaFiscal::search_country(int index) {
  forms::search::GenericSearch s;
  s.table = "country";
  s.search_field = "coun_desc";
  s.shown_field = "coun_desc";
  s.return_field = "coun_desc";
  const std::string chosen = forms::search::show(s);
  if (chosen.empty()) return;
  if (index == 0) txtPais.SetText(chosen);
  if (index == 1) txtEntrega_Pais.SetText(chosen);
}

}  // namespace invoicing::viewer
