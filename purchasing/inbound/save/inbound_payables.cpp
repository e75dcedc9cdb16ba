#include "purchasing/inbound/save/inbound_payables.h"

#include <stdexcept>

#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/store/inbound_store.h"

namespace purchasing::inbound::save {

namespace {

std::string day_text(vb::DateTime d) { return vb::Format(db::Value(d), "dd/MM/yyyy"); }

void add_shares(finance::Cls_FinanceMoviment_TOPA& builder, const InboundDocument& doc) {
  for (const InboundCostCentreShare& s : doc.pagamento.centros_custo)
    builder.Add_Account(s.account, s.percentual);
}

}  // namespace

std::string installment_memo(db::Connection& conn, const InboundDocument& doc) {
  std::string memo;
  if (Marn_Generic::GetSetting("ERP_FIIN_TOPA_MEMO_PC", &conn) == "1") {
    const std::vector<std::string> orders = store::received_order_numbers(conn, doc.key);
    if (!orders.empty()) memo = "PEDIDOS DE COMPRA ENVOLVIDOS: " + vb::Join(orders, ", ");
  }
  if (Marn_Generic::GetSetting("ERP_FIIN_TOPA_MEMO_NF", &conn) == "1") {
    if (!memo.empty()) memo += "\r\n";
    memo += vb::Trim(doc.memo);
  }
  return memo;
}

void write_installment_titles(db::Connection& conn, InboundDocument& doc,
                              const std::string& company) {
  if (doc.issuer_is_customer() || doc.duplicatas.empty() ||
      !vb::Trim(doc.duplicatas.front().topa_pkey).empty())
    return;
  finance::Cls_FinanceMoviment engine(conn);
  for (const std::string& title : store::title_keys(conn, doc.key)) {
    std::string error;
    if (!engine.Delete(title, 1, error))
      throw std::runtime_error("O título " + vb::Trim(title) + " da nota não pôde ser excluído" +
                               (error.empty() ? std::string(".") : ": " + error));
  }
  finance::Cls_FinanceMoviment_TOPA& builder = engine.Account_ToPay;
  add_shares(builder, doc);
  const std::string memo = installment_memo(conn, doc);
  const bool with_order = !vb::Trim(doc.pedido_venda_key).empty();
  int n = 0;
  for (InboundInstallment& installment : doc.duplicatas) {
    ++n;
    builder.Filial(doc.values.filial);
    builder.Documento = doc.numero + "/" + std::to_string(n);
    builder.Descricao =
        with_order ? std::string(kTitleDescription) + " - PV: " + vb::Trim(doc.pedido_venda_numero)
                   : kTitleDescription;
    builder.Dist_Fkey = company + store::issuer_code(doc);
    builder.Nota_Fkey = doc.key;
    builder.DataImpressao = day_text(doc.data_emissao);
    builder.DataEmissao = day_text(vb::Now());
    builder.DataVencimento = day_text(installment.vencimento);
    builder.ValorEmissao = installment.valor;
    builder.Tyde_Fkey = "2";
    builder.Stde_Fkey = "2";
    builder.NumeroParcela = Voq_Proc::ZeroFill(std::to_string(n), 4);
    builder.PlanoContas_Fkey.clear();
    builder.Cash_Flow_Fkey = doc.pagamento.fluxo_caixa;
    builder.Position_Fkey = doc.pagamento.carteira;
    builder.BancoPortador_Fkey = doc.pagamento.banco;
    builder.Observacao = memo;
    builder.Mofi_Fkey = doc.pagamento.cod_fin;
    builder.Vivi_Fkey = with_order ? vb::Trim(doc.pedido_venda_key) : std::string();
    std::string key;
    if (!builder.Add(false, key))
      throw std::runtime_error("A duplicata " + builder.Documento + " não pôde ser gravada.");
    installment.topa_pkey = key;
  }
}

void write_return_title(db::Connection& conn, const InboundDocument& doc,
                        const std::string& company) {
  const InboundReturnSettlement& r = doc.devolucao;
  if (!r.page_visible || r.total_devolver <= vb::Currency()) return;
  finance::Cls_FinanceMoviment engine(conn);
  finance::Cls_FinanceMoviment_TOPA& builder = engine.Account_ToPay;
  add_shares(builder, doc);
  const std::string now = day_text(conn.server_now());
  builder.Filial(doc.values.filial);
  builder.Documento = vb::Trim(r.documento);
  builder.Descricao = vb::Trim(r.descricao);
  builder.Dist_Fkey = company + vb::Trim(r.fornecedor);
  builder.DataImpressao = now;
  builder.DataEmissao = now;
  builder.DataVencimento = day_text(r.vencimento);
  builder.ValorEmissao = r.total_devolver;
  builder.Stde_Fkey = "2";
  builder.NumeroParcela = Voq_Proc::ZeroFill("1", 4);
  builder.Cash_Flow_Fkey = company + doc.values.filial + vb::Trim(r.fluxo_caixa);
  builder.Observacao =
      "DEVOLUÇÃO AUTOMÁTICA GERADA POR DEVOLUÇÃO NA ENTRADA DE NOTAS (NF: " + doc.numero +
      " SÉRIE: " + doc.serie + " EMISSÃO: " + day_text(doc.data_emissao) + ")";
  builder.Mofi_Fkey = vb::Trim(Marn_Generic::GetSetting("SELLER_CODFIN_EMISSAO", &conn));
  builder.Auditado = false;
  std::string key;
  if (!builder.Add(false, key))
    throw std::runtime_error("O título de devolução " + builder.Documento +
                             " não pôde ser gravado.");
}

}  // namespace purchasing::inbound::save
