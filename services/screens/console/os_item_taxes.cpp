// The preparations run before a print: each item's planned and actual ICMS, ICMS-ST and IPI as
// an outgoing document would bear them, and the services summary of the withdrawn cylinders.
#include <memory>

#include "core/session/app_title.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/interaction.h"
#include "services/console/os_print_store.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"

namespace mod_frmOS_Maintenance {

namespace {

using services::console::ItemTaxValues;
using services::console::TaxedItem;
using services::console::TaxedOrder;

// Two decimals, the further ones cut off, never rounded.
vb::Currency cut2(vb::Currency v) { return vb::Currency::from_raw(v.raw() / 100 * 100); }

// One item alone on a document of its own, so no other item's amounts play a part.
ItemTaxValues tax_one(const TaxedOrder& order, const TaxedItem& item, vb::Currency qty,
                      vb::Currency price) {
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(order.movement_type);
  doc.Estado_Destino(order.customer_state);
  doc.Pais_Destino("BRASIL");
  auto line = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  line->Prod_Pkey(item.product);
  line->ICMS_Aliquota(item.icms);
  line->ICMS_BaseCalculo_Aliquota(item.icms_base);
  line->IPI_Aliquota(item.ipi);
  line->ISS_Aliquota(item.iss);
  line->Quantidade(cut2(qty));
  line->Unitario(cut2(price).to_double());
  line->Situacao_Tributaria_A(item.cst_a);
  line->Situacao_Tributaria_B(item.cst_b);
  doc.Add_Item(line);
  doc.CalculateBuffer(true, order.final_consumer, order.customer, {}, true, order.site);
  const auto& t = doc.Item(1);
  return {t->ICMS_Aliquota(),
          t->ICMS_Valor_Base(),
          t->ICMS_Valor(),
          t->IVA_Aliquota(),
          t->ICMS_Valor_Base_Subst_Tributaria(),
          t->ICMS_Valor_Subst_Tributaria(),
          t->IPI_Aliquota(),
          t->IPI_Valor_Base(),
          t->IPI_Valor()};
}

}  // namespace

void OS_Calcular_Impostos_Itens(const std::string& sOser_Pkey) {
  const auto order = services::console::taxed_order(sOser_Pkey);
  if (!order) return;
  if (order->movement_type.empty()) {
    vb::MsgBox(
        "ATENÇÃO! Esta OS não possui o campo TIPO DE MOVIMENTO preenchudo na aba FATURAMENTO, o "
        "que impede o correto cálculo de impostos para impressão.",
        vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return;
  }
  for (const TaxedItem& item : services::console::taxed_items(sOser_Pkey)) {
    services::console::write_item_taxes(
        item.key, true, tax_one(*order, item, item.planned_qty, item.planned_price));
    services::console::write_item_taxes(item.key, false,
                                        tax_one(*order, item, item.qty, item.price));
  }
}

void OS_Resumo_Servicos_Cilindro(const std::string& sOser_Pkey) {
  services::console::write_cylinder_summaries(sOser_Pkey);
}

}  // namespace mod_frmOS_Maintenance
