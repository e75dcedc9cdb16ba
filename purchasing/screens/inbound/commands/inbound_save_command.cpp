// "&Salvar" of the inbound document: the right to change a saved document, the warning
// questions, the rule checks handed together to the security service, the confirmation and
// the receipt question are all answered before the save; then the one saving transaction
// (inbound_save.h) and, after its commit, the steps that follow: requisitions released, the
// payables mirror, the inspection mark, the lots notice and the quarantine offer.
#include <string>

#include "core/data/marn_generic_sql.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/commands/inbound_commands.h"
#include "purchasing/inbound/inbound_document.h"
#include "purchasing/inbound/store/inbound_store.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "purchasing/screens/inbound/save/inbound_save.h"
#include "security/rights/Cls_Security.h"
#include "stock/quarantine/quarantine.h"

namespace purchasing::inbound {

namespace {

constexpr const char* kFormName = "frm_Fiscal_Document_In";
constexpr const char* kReleaseWithoutOrder = "LIBERA ITEM SEM PEDIDO";
constexpr const char* kWithoutOrderText =
    "A nota possui itens lançados manualmente (sem pedido de compra), o que exige liberação "
    "pelo gerente autorizado.";

// Yields a double for the settings tested with == 1; the other settings in this file are compared
// as text, against "1" or "0".
double setting_number(db::Connection& conn, const char* key) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(Marn_Generic::GetSetting(key, &conn)), 2));
}

// Yes is the one answer that counts as consent. A refusal ends the save in the warnings and the
// confirmation, but merely leaves out the printing or the receipt where those are offered.
bool ask(InboundCommandHost& host, const std::string& text) {
  return host.message(text, vb::vbYesNo + vb::vbQuestion) == vb::vbYes;
}

// Adding in vb::Currency keeps the sum in fixed-point decimals, so the caller can compare it with
// != and needs no tolerance: 33.33 + 33.33 + 33.34 equals 100.00, while three times 33.33 gives
// 99.99 and raises the question.
vb::Currency installments_total(const InboundDocument& doc) {
  vb::Currency total;
  for (const InboundInstallment& d : doc.duplicatas) total += d.valor;
  return total;
}

// One item with an empty pedidos list is enough. A document without items gives false, and is
// caught by the item count in rule_checks instead.
bool item_without_order(const InboundDocument& doc) {
  for (const InboundItemValues& i : doc.values.items)
    if (i.pedidos.empty()) return true;
  return false;
}

// The warning questions; false when the user stopped.
bool warnings_answered(const InboundDocument& doc, const store::SaveCheckFacts& facts,
                       Cls_Security& security, InboundCommandHost& host) {
  // The two branches exclude each other: with installments the movement type and the total are
  // examined, without them the user is asked whether that is intended, unless the issuer is a
  // customer, as then their absence needs no question.
  if (!doc.duplicatas.empty()) {
    // A forbidden installment is noted as a pendency and does not stop the questions. The total is
    // compared only when installments are allowed, so a forbidden set is not questioned a second
    // time over its sum.
    if (!facts.installments_allowed)
      security.AddPendencia("Este Tipo de Movimento não permite a inclusão de duplicatas.", 2);
    else if (installments_total(doc) != doc.values.total_documento &&
             !ask(host,
                  "Duplicatas\n\nO total das duplicatas está diferente do total da nota. "
                  "Deseja continuar ?"))
      return false;
  } else if (!doc.issuer_is_customer() &&
             !ask(host, "Duplicatas\n\nNão existem duplicatas definidas. Deseja continuar ?")) {
    return false;
  }
  // Only the first two characters decide, so "55" and a longer text beginning with "55" are
  // treated alike.
  const std::string model = vb::Left(vb::Trim(doc.modelo), 2);
  if ((model == "55" || model == "57") && vb::Trim(doc.nfe_chave_acesso).empty() &&
      !ask(host,
           "Registro de NF-e\n\nO modelo de documento informado foi [55-Nota Fiscal Eletrônica], "
           "mas sua Chave de Acesso não foi inserida. Isso não impede que a nota seja salva, mas "
           "pode fazer com que a geração de arquivos magnéticos que exijam essa informação não "
           "funcione corretamente.\r\n\r\nÉ recomendado que o XML seja anexado na nota de "
           "entrada ou pelo menos a chave de acesso seja informada.\r\n\r\nDeseja prosseguir "
           "mesmo sem essa informação?"))
    return false;
  // True means that no question was refused, not that the document passed: a pendency may already
  // have been added to security.
  return true;
}

// Collects instead of stopping at the first failure: each broken rule is added to the caller's
// Cls_Security, and Salvar_Documento has them verified together. A new rule should therefore add
// its pendency and let the rest run.
void rule_checks(db::Connection& conn, const InboundDocument& doc,
                 const store::SaveCheckFacts& facts, Cls_Security& security) {
  const InboundDocumentValues& v = doc.values;
  if (v.items.empty()) security.AddPendencia("A nota precisa ter no mínimo 1 produto lançado!", 2);
  // A default vb::Currency is zero, so <= turns away negative totals as well as empty ones.
  if (v.total_produtos <= vb::Currency())
    security.AddPendencia("O Total de Produtos deve ser superior a zero.", 2);
  if (v.total_documento <= vb::Currency())
    security.AddPendencia("O Total da Nota deve ser superior a zero.", 2);
  if (vb::Trim(doc.almoxarifado).empty())
    security.AddPendencia("É necessário informar o almoxarifado de recebimento dos materiais.", 2);
  if (vb::Trim(doc.modelo).empty())
    security.AddPendencia("É necessário informar o modelo ou a espécie do documento fiscal.", 2);
  // Only the dates are compared. A note issued on the 10th at 15:00 and entered on the 10th at
  // 08:00 passes; one entered on the 9th does not.
  if (doc.data_emissao.date_part() > doc.data_entrada.date_part())
    security.AddPendencia("A data da entrada não pode ser inferior à data de emissão da nota.", 2);
  // Worked out once because two settings depend on it, the one tested next and the one at the end
  // of this method; either of them at 1 is enough to demand the release.
  const bool without_order = item_without_order(doc);
  if (setting_number(conn, "FIIN_BUYO_VALIDATE") == 1 && without_order)
    security.AddPendencia(kWithoutOrderText, 1, kReleaseWithoutOrder);
  // These numbers are zero-based positions in v.items, hence the + 1 in the text: position 0 is
  // reported as item 1. The facts must come from this same document with its items unchanged, or
  // the index would point at another item or past the end.
  for (int n : facts.inactive_items)
    security.AddPendencia("O item Nº  " + std::to_string(n + 1) + " - CÓD: " +
                              v.items[static_cast<std::size_t>(n)].codigo + " encontra-se INATIVO.",
                          2);
  const InboundReturnSettlement& r = doc.devolucao;
  // The settlement fields are required only while their page is visible and an amount above zero
  // is to be returned, so an amount left on a hidden page does not hold up the save. Each missing
  // field gets its own pendency.
  if (r.page_visible && r.total_devolver > vb::Currency()) {
    const char* prefix = "Você informou um acerto financeiro de devolução mas não especificou ";
    if (vb::Trim(r.fornecedor).empty())
      security.AddPendencia(std::string(prefix) + "o fornecedor que representará o cliente.", 2);
    if (vb::Trim(r.fluxo_caixa).empty())
      security.AddPendencia(std::string(prefix) + "a conta fluxo de caixa.", 2);
    if (vb::Trim(r.descricao).empty())
      security.AddPendencia(std::string(prefix) + "a descrição do título.", 2);
    if (vb::Trim(r.documento).empty())
      security.AddPendencia(std::string(prefix) + "o documento do título.", 2);
  }
  // An empty filing_number_used_by means that no clash was found; otherwise it identifies the
  // other document and goes into the text.
  if (Marn_Generic::GetSetting("FIIN_ID_ARQUIVO_NO_DUP", &conn) == "1" &&
      !facts.filing_number_used_by.empty())
    security.AddPendencia("O ID de Arquivo informado já está em uso na nota fiscal [" +
                              facts.filing_number_used_by + "]",
                          1);
  if (setting_number(conn, "FIIN_LOCK_RETR_RECEIVE") == 1 && without_order)
    security.AddPendencia(kWithoutOrderText, 1, kReleaseWithoutOrder);
}

void print_payables_mirror(db::Connection& conn, const std::string& key) {
  // Each title gets its own report object and selection formula, so a document with three titles
  // opens three previews, and one without titles opens none.
  for (const std::string& title : store::title_keys(conn, key)) {
    Cls_Crystal report;
    report.WindowTitle("Entrada de Notas Fiscais - PREVIEW");
    report.WindowState(2);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory", &conn));
    report.Report_Filename("Finance_Account_ToPay.rpt");
    report.SelectionFormula("{Account_ToPay.topa_pkey}= '" + title + "'");
    report.ShowReport(false, false, false);
  }
}

// The steps after the commit; each runs on its own and never undoes the save.
void after_save(db::Connection& conn, InboundDocument& doc, bool was_new,
                InboundCommandHost& host) {
  // The setting is tested first, so the user is not asked about the mirror unless it is "1".
  if (Marn_Generic::GetSetting("STOCK_PRINT_DUPL", &conn) == "1" &&
      ask(host, "Deseja imprimir o espelho das duplicatas ?"))
    print_payables_mirror(conn, doc.key);
  if (store::orders_require_inspection(conn, doc.key)) store::mark_for_inspection(conn, doc.key);
  // The lots notice and the quarantine check share this condition: both belong to the first save
  // of a document whose items require lots, and an update reaches neither.
  if (was_new && store::items_require_lots(conn, doc.key)) {
    host.message(
        "Atenção, um ou mais tipos de movimento utilizados orientam a inclusão de Lote, "
        "Corrida ou N° de Série nos itens movimentados.",
        vb::vbOKOnly + vb::vbInformation);
    stock::Stock_Quarantine().Checar_Liberacao_Automatica_Quarentena(doc.key);
  }
}

}  // namespace

// Returns false for each way out before the commit: a missing right, a refused question or
// pendency, a cancelled save or a failed one. After the commit the result is true, even when the
// receipt was declined.
bool Salvar_Documento(InboundDocument& doc, InboundCommandHost& host) {
  db::Connection& conn = Session().Connection();
  // Changing a document already saved needs the edit right on the form.
  if (!doc.is_new() && !Cls_Security().rights_on_form(kFormName, Session().UserKey).Edicao) {
    host.message("Você não possui permissão para alterar notas fiscais de entrada já gravadas.",
                 vb::vbOKOnly + vb::vbExclamation);
    return false;
  }
  // One object gathers the pendencies of both warnings_answered and rule_checks, so it is created
  // before them and kept until VerifyPendencias. The facts are likewise read once and shared by
  // the two.
  Cls_Security security;
  const store::SaveCheckFacts facts = store::save_check_facts(conn, doc);
  if (!warnings_answered(doc, facts, security, host)) return false;
  rule_checks(conn, doc, facts, security);
  // The pendencies are verified as one set, and a refusal ends the save before anything has been
  // written. Without pendencies the service is not called.
  if (security.CountPendencias() > 0) {
    const std::string memo = "Lançamento de Nota Fiscal:\r\nEmitente: " + store::issuer_code(doc) +
                             "\r\nSérie: " + vb::Trim(doc.serie) +
                             " - Número: " + vb::Trim(doc.numero);
    std::string event;
    if (!security.VerifyPendencias(memo, vb::Trim(doc.numero), "", event)) return false;
  }
  if (!ask(host, std::string("Salvar Nota Fiscal\n\n") +
                     (doc.is_new() ? "Confirma a inclusão dos dados ?"
                                   : "Confirma a alteração dos dados ?")))
    return false;

  // Gravar_Nota: the receipt is asked for before the transaction and posted inside it.
  save::SaveOptions options;
  // The question is put only when the setting is "0"; with another value the || ends early and the
  // goods are received without asking.
  options.receive =
      Marn_Generic::GetSetting("STOCK_AUTO_RECEIVE", &conn) != "0" ||
      ask(host, "Deseja realizar o recebimento de todas as mercadorias automaticamente ?");
  // Must be read before VoqSave, since a saved document holds its keys and no longer counts as
  // new, while after_save needs to know the earlier state.
  const bool was_new = doc.is_new();
  const save::SaveResult result = save::VoqSave(doc, options);
  // A cancelled save ends without a message; only a failure is explained to the user.
  if (result.status == save::SaveStatus::Cancelled) return false;
  if (result.status == save::SaveStatus::Failed) {
    host.message(
        "Não foi possível salvar a nota fiscal. Nada foi gravado.\r\n\r\n" + result.message,
        vb::vbOKOnly + vb::vbCritical);
    return false;
  }
  // These warnings accompany a successful save, so they are shown and the method goes on.
  for (const std::string& warning : result.warnings)
    host.message(warning, vb::vbOKOnly + vb::vbExclamation);
  // Placed ahead of the receipt branch so that the requisitions are released whether or not the
  // goods were received.
  Cls_Buy_Requisition().Free_Requisition(doc.key);
  // Declining the receipt also skips after_save, so neither the mirror, the inspection mark nor
  // the lots notice follows, and the host is told of a change instead of a completed save.
  if (!options.receive) {
    // The saved document stays on the form with its keys; saving it again updates it.
    host.document_changed();
    return true;
  }
  after_save(conn, doc, was_new, host);
  host.document_saved(doc.key);
  return true;
}

}  // namespace purchasing::inbound
