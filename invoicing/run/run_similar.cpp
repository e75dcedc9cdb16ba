// Products with a similar product kept in a warehouse of its own: before the run the user
// confirms what will move out of that warehouse, and once the items are posted each ordered
// product moves the confirmed quantity there, at that warehouse's average cost.
#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/convert.h"
#include "platform/vb/interaction.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing {

void check_similar_products(RunState& s) {
  db::Recordset rs = open_with_keys(
      Session().Connection(), s.orders,
      "SELECT btrim(prod_bar__code) AS prod_bar__code, prod_desc, prsi_quantidade *"
      " seli_qty_faturar AS Qtde_Movimentada, almx_desc, seli_prod_fkey, prsi_almx_fkey FROM"
      " Sell_Order_Iten INNER JOIN Product_Similar ON prsi_prod_fkey = seli_prod_fkey AND NOT"
      " prsi_almx_fkey IS NULL AND COALESCE(prsi_quantidade, 0) > 0 INNER JOIN Product ON"
      " prsi_prod_simi_fkey = prod_pkey INNER JOIN Almoxarifados ON prsi_almx_fkey = almx_pkey"
      " WHERE seli_vivi_fkey IN (",
      ") AND seli_qty_faturar > 0 ORDER BY seli_vivi_fkey, seli_orde, seli_pkey, prsi_pkey");
  if (rs.EOF_()) return;
  std::string text = "Os produtos abaixo serão movimentados no almoxarifado [" +
                     core::trimmed(rs, "almx_desc") + "]:\n\n";
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value qty = rs.Fields("Qtde_Movimentada").Value();
    text += "[" + core::text_of(rs, "prod_bar__code") + "]-[" + core::text_of(rs, "prod_desc") +
            "] - Qtde: " + vb::CStr(qty) + "\n";
    s.similar.push_back({core::trimmed(rs, "prsi_almx_fkey"), core::trimmed(rs, "seli_prod_fkey"),
                         qty.to_double()});
  }
  text += "\nConfirma essa posição?";
  Marn_Generic::EndWork();
  if (vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion, core::kAppTitle) != vb::vbYes) {
    throw RunCancelled{};
  }
  Marn_Generic::ShowWorkForm("Verificando pedido(s)...");
}

void post_similar_products(RunState& s) {
  if (s.similar.empty()) return;
  stock::Cls_Stock stock;
  const std::string memo =
      "SISTEMA: MOVIMENTAÇÃO AUTOMÁTICA RETORNO PRODUTO DE TERCEIRO FIOU_PKEY: " + s.document_key;
  for (const SimilarMove& e : s.similar) {
    double average = 0, last = 0;
    stock.GetCusto(e.prod_pkey, e.almx_pkey, average, last);
    stock::StockMovement m;
    m.dData_Movimento = Marn_Generic::GetServerDate();
    m.sMovimentType = vb::Trim(s.first_text("vivi_moty_fkey"));
    m.sProd_Pkey = e.prod_pkey;
    m.sFiou_Pkey = s.document_key;
    m.dQtdeRef = e.quantity;
    m.dCusto = vb::Currency::from_double(average);
    m.sKardex_Memo = memo;
    m.sAlmx_Pkey = e.almx_pkey;
    if (!stock.Make_Moviment_New(m)) {
      throw std::runtime_error(
          fmt::format("Não foi possível movimentar o produto {} no almoxarifado {}.", e.prod_pkey,
                      e.almx_pkey));
    }
  }
}

}  // namespace invoicing
