// The TRESKMEAT installation's grade generator: the document as the form shows it is staged
// under a new tag, the connector generates the budget's lines from it, and on its "OK" the
// budget's lines are replaced by the generated ones, each priced and taxed, and the document
// recomputed. The tag and the connector's rows reach SQL only as parameters.
#include <memory>

#include "core/interop/Cls_Interop.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/interception_store.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

void frmPedVenda::Stage_Document(const std::string& tag) {
  oe::clear_staging(lTipoDocumento, Session().SessionId);
  oe::stage_header(lTipoDocumento, staged_header(tag, false));
  stage_lines(tag);
}

void frmPedVenda::TRESKMEAT_GRADE() {
  const std::string tag = oe::new_run_tag();
  const std::string value = (lTipoDocumento == 1 ? "SEBU|" : "VIVI|") + tag;
  Stage_Document(tag);
  Cls_Interop interop;
  std::string message_id, error;
  if (interop.Send_Message(Cls_Interop::kModuloConector, "TRESKMEAT_GRADE", message_id, "", value,
                           error, "", true)) {
    // Only the exact answer counts: the generator has finished and its lines stand under the tag.
    if (oe::connector_response(message_id) == "OK") TRESKMEAT_GRADE_RETORNO(tag);
  } else if (!vb::Trim(error).empty()) {
    vb::MsgBox("Ocorreu um erro durante a chamada:\r\n\r\n" + error,
               vb::vbOKOnly | vb::vbExclamation, kTitle);
  }
}

void frmPedVenda::TRESKMEAT_GRADE_RETORNO(const std::string& tag) {
  const oe::CustomerFacts customer = oe::customer_facts(customer_key());
  if (lTipoDocumento == 1) {
    rptItens.Records().DeleteAll();
    const int warehouse = cboAlmoxarifado.ListIndex();
    const std::string warehouse_key =
        warehouse < 0 ? std::string() : cboAlmoxarifado.ItemKey(warehouse);
    for (const oe::GeneratedLine& g : oe::generated_budget_lines(tag)) {
      fiscal::Cls_NotaFiscal doc;
      doc.Moty_Pkey(movement_key());
      doc.Estado_Destino(customer.stat);
      doc.Pais_Destino(customer.coun);
      auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
      item->Prod_Pkey(g.product_key);
      item->ICMS_Aliquota(vb::Currency::from_double(g.icms));
      item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_double(g.icms_base));
      item->IPI_Aliquota(vb::Currency::from_double(g.ipi));
      item->ISS_Aliquota(vb::Currency::from_double(g.iss));
      item->Quantidade(vb::Currency::from_double(1));
      item->Unitario(g.unit_price);
      item->Situacao_Tributaria_A(g.trib_a);
      item->Situacao_Tributaria_B(g.trib_b);
      doc.Add_Item(item);
      // Without a movement type the model has no rules: the product's own rates stand.
      if (!movement_key().empty())
        doc.CalculateBuffer(true, customer.final_consumer, customer_key(), {}, true, site_code());
      const auto& taxed = doc.Item(1);
      ItemLine l;
      l.code = g.code;
      l.description = g.description;
      l.qty = g.qty;
      l.unit_price = g.unit_price;
      l.list_price = g.list_price;
      l.discount = g.list_price > 0 ? (1 - g.unit_price / g.list_price) * 100 : 0;
      l.total = l.total_taxes = g.qty * g.unit_price;
      l.icms = taxed->ICMS_Aliquota().to_double();
      l.icms_base = taxed->ICMS_BaseCalculo_Aliquota().to_double();
      l.ipi = taxed->IPI_Aliquota().to_double();
      l.mva = taxed->IVA_Aliquota().to_double();
      l.st_base = taxed->ICMS_Valor_Base_Subst_Tributaria().to_double();
      l.delivery_days = g.delivery_days;
      l.customer_order = g.customer_order;
      l.product_key = g.product_key;
      l.price_list = g.price_list;
      l.warehouse_key = warehouse_key;
      Add_Item_Row(l);
    }
    rptItens.Populate();
  }
  CalculaTotais(true);
  refresh_memo_texts();
}

}  // namespace sales
