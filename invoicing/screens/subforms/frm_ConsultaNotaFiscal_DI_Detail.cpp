#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_DI_Detail.h"

#include "platform/vb/currency.h"

namespace invoicing {

using namespace subforms;
using purchasing::import::Cls_DI_Detail;
using purchasing::import::Cls_DI_Detail_Adicoes;

frm_ConsultaNotaFiscal_DI_Detail::frm_ConsultaNotaFiscal_DI_Detail()
    : frmDI_Detail("frm_ConsultaNotaFiscal_DI_Detail") {}

void frm_ConsultaNotaFiscal_DI_Detail::VoqLoad(const std::string& ftdi_pkey) {
  Load();
  ftdi_pkey_ = ftdi_pkey;
  const std::optional<Declaration> d = declaration(ftdi_pkey);
  if (!d) return;
  Cls_DI_Detail shown;
  shown.Numero = d->number;
  shown.Data_Registro = d->registered.value_or(vb::DateTime());
  shown.Codigo_Exportador = d->exporter;
  shown.Data_Desembaraco = d->cleared.value_or(vb::DateTime());
  shown.UF_Desembaraco = d->state;
  shown.Local_Desembaraco = d->place;
  shown.Via_Transporte = d->route;
  shown.Forma_Importacao = d->import_form;
  shown.UF_Adquirente = d->buyer_state.value_or("");
  shown.CNPJ_Adquirente = d->buyer_cnpj.value_or("");
  shown.Valor_AFRMM = d->afrmm.to_double();
  for (const Addition& a : additions_of(ftdi_pkey))
    shown.Add_Adicoes({static_cast<short>(a.number), a.maker, a.discount.to_double(), a.drawback});
  frmDI_Detail::VoqLoad(shown);
}

void frm_ConsultaNotaFiscal_DI_Detail::keep(std::shared_ptr<Cls_DI_Detail> built) {
  Declaration d;
  d.key = ftdi_pkey_;
  d.item_key = fiot_pkey_;
  d.number = built->Numero;
  d.registered = built->Data_Registro;
  d.place = built->Local_Desembaraco;
  d.state = built->UF_Desembaraco;
  d.cleared = built->Data_Desembaraco;
  d.exporter = built->Codigo_Exportador;
  d.route = built->Via_Transporte;
  d.afrmm = vb::Currency::from_double(built->Valor_AFRMM);
  d.import_form = built->Forma_Importacao;
  // No acquirer given is stored as none.
  if (!built->CNPJ_Adquirente.empty()) d.buyer_cnpj = built->CNPJ_Adquirente;
  if (!built->UF_Adquirente.empty()) d.buyer_state = built->UF_Adquirente;
  std::vector<Addition> additions;
  for (const Cls_DI_Detail_Adicoes& a : built->adicoes)
    additions.push_back({a.Numero_Adicao, a.Codigo_Fabricante,
                         vb::Currency::from_double(a.Desconto), a.Numero_Drawback});
  ftdi_pkey_ = save_declaration(d, additions);
  saved_ = true;
  Unload();
}

void frm_ConsultaNotaFiscal_DI_Detail::cmdFechar_Click() { Unload(); }

}  // namespace invoicing
