// Every text of the program that tells the user a feature "não está disponível", and every
// call that shows one, is listed here with what it is: the guard of a service the program's
// start installs (shown only when that service is missing, which the start test rules out),
// a refusal of something the program does not do by design, a missing device or library, or
// the text itself as a helper or constant defines it. A new such text, or one moved or
// reworded, fails here until it is classified; a listed one that is gone fails too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/support.h"

namespace {

// Keeps a hand-written table of the lines that tell the user something is not available in step
// with the sources. The test walks the project tree, reads each .cpp and .h file line by line,
// lets marked() pick the lines that matter and looks each one up in kListed by file and by a piece
// of its text. Rows that match are collected in a set, and a second pass over kListed fails those
// that no line used. Kind sorts the rows; Refusal and Device rows must also give a reason.
enum class Kind { Guard, Refusal, Device, Text };

// One row of kListed, filled by position from a braced list, so reordering the fields or inserting
// one changes what the existing rows mean. A row is not tied to a single line: it covers each
// marked line of its file that contains the needle. File and needle together identify it, so two
// rows with the same pair would count as one.
struct Listed {
  // Compared for equality with the paths program_sources() returns, so it needs forward slashes,
  // the same letter case and no leading slash or dot. When a source is moved, its rows fail in
  // both directions: the lines are unlisted under the new path, and the rows of the old path are
  // unused.
  const char* file;    // from the project's root
  // Searched with find(), so it may stop in the middle of a word: a needle ending in "não está
  // disponí" still matches the full sentence. Its length decides how much it covers. In
  // frmEmpenhos.cpp the needle "unavailable();" also matches the two lines with "return
  // unavailable();" that have rows of their own. It has to lie on one physical line, because the
  // scan does not join a text split over two.
  const char* needle;  // part of the trimmed line
  // Plays no part in matching a line; only the last check of the test reads it, to decide whether
  // a reason is required. A wrong kind therefore raises no failure by itself and has to be judged
  // from the source when the row is written.
  Kind kind;
  // The default lets a row stop after its kind, as the plain Guard and Text rows do. It must not
  // be null, because the test builds a std::string from it. A Guard may give a reason too, as the
  // login row of mod_shared_start.cpp does, but nothing requires it.
  const char* why = "";  // what a refusal or device stands for
};

// clang-format off
const Listed kListed[] = {
    {"analytics/screens/pivots/billing_analyses.cpp", "core::services::show_not_built(r.analysis);", Kind::Refusal, "an analysis of the list that has no query"},
    {"connector/subjects.cpp", "\"\\\": ela não está disponível nesta instalação.\");", Kind::Refusal, "a subject the connector has no work for"},
    {"core/data/marn_generic_error.cpp", "ask(fmt::format(\"Servidor SQL indisponível ou não encontrado (Crystal Reports)!\\n{}\\n{}", Kind::Device, "the database server did not answer the report"},
    {"core/interop/Cls_Interop_connector.cpp", "\"A tela de orçamentos não está disponível neste programa.\");", Kind::Guard},
    {"core/screens/reports/frmCrystal_Email.cpp", "ui::MsgBox(\"A lista de contatos não está disponível nesta versão do sistema.\",", Kind::Guard},
    {"core/screens/reports/marn_generic_forms_reports.cpp", "ui::MsgBox(\"A impressão da listagem não está disponível nesta versão do sistema.\",", Kind::Guard},
    {"core/screens/reports/marn_generic_forms_reports.cpp", "ui::MsgBox(\"A visualização de relatórios não está disponível nesta versão do sistema.\",", Kind::Guard},
    {"core/services/hook_registry.cpp", "return \"A função \\\"\" + feature + \"\\\" não está disponível nesta versão.\";", Kind::Text},
    {"core/services/hook_registry.cpp", "vb::MsgBox(not_built_text(feature), vb::vbInformation, core::kAppTitle);", Kind::Text},
    {"core/services/hook_registry.h", "show_not_built(feature);", Kind::Text},
    {"core/services/installed_service.cpp", "std::string(what) + \" não está disponível: \" + reason + \".\", source);", Kind::Text},
    {"core/screens/session/mod_shared_start.cpp", "ui::MsgBox(\"O módulo de segurança não está disponível: não é possível entrar no sistema.", Kind::Guard, "core::security (the login), installed by the start"},
    {"finance/screens/banking/cls_Bank_Services_remittance.cpp", "\" não está disponível nesta versão.\";", Kind::Refusal, "a bank whose remittance layout neither the program nor the connector writes"},
    {"finance/cash_desk/Cls_CashDesk.cpp", "core::services::show_not_built(\"Abertura de Caixa\");", Kind::Guard},
    {"finance/screens/cash_flow/frmCash_Flow_An_analysis.cpp", "if (!viewer) return core::services::show_not_built(\"Pedido de Compra\");", Kind::Guard},
    {"finance/screens/cash_flow/frmFluxoCaixa.cpp", "warn(\"Recurso indisponível.\");", Kind::Refusal, "the projected kind of cash flow is not processed"},
    {"finance/screens/cheques/forms/frmCad_Cheques.cpp", "if (!dialog) return core::services::show_not_built(\"Associação de Cheque com Título\");", Kind::Guard},
    {"finance/screens/dialogs/frmAccount_Down.cpp", "\"A identificação de recebimento em cartão não está disponível nesta versão: o \"", Kind::Guard},
    {"finance/screens/dialogs/frmFinanceMoviment_New_Lancar.cpp", "\"A movimentação bancária não está disponível nesta instalação: o movimento não foi \"", Kind::Guard},
    {"finance/engine/payment_ticket.cpp", "throw vb::RuntimeError(vb::kInvalidProcedureCall, \"O recibo de pagamento não está disponí", Kind::Guard},
    {"finance/screens/reconciliation/frmBank_Conciliation_commands.cpp", "\"Esta função não está disponível para contas de crédito de cliente ou fornecedor. Utilize", Kind::Refusal, "a credit account of a customer or supplier has its own screens"},
    {"finance/screens/reconciliation/frmBank_Conciliation_exports.cpp", "if (!files.write) return warn(\"A exportação de lançamentos contábeis não está disponível.", Kind::Guard},
    {"finance/screens/reports/frmAccount_Moviment_Resume.cpp", "if (!screens.print_grid) return core::services::show_not_built(\"Imprimir Listagem\");", Kind::Guard},
    {"finance/screens/reports/report_openers.cpp", "if (!screens.read_only_document) return core::services::show_not_built(\"Consultar Nota Fiscal\");", Kind::Guard},
    {"finance/screens/settlement_desk/frmFinance_Baixa.cpp", "warn(\"O desdobramento do pagamento em cartão não está disponível nesta instalação.\");", Kind::Guard},
    {"finance/screens/titles/dialogs/frmAccount_Auto_Moviment.cpp", "\"A movimentação bancária não está disponível nesta instalação: a baixa não foi \"", Kind::Guard},
    {"finance/screens/titles/frmAccount_ToReceive_New_links.cpp", "warn(group.empty() ? \"A consulta da nota fiscal não está disponível nesta versão.\"", Kind::Guard},
    {"finance/screens/titles/frmAccount_ToReceive_New_links.cpp", ": \"A consulta do grupo de notas fiscais não está disponível nesta versão.\");", Kind::Guard},
    {"finance/screens/titles/pre_expenses/frmPre_Account_ToPay_Maintenance.cpp", "warn(\"O lançamento de títulos a pagar não está disponível nesta versão.\");", Kind::Guard},
    {"finance/screens/titles/title_form_links.cpp", "return warn(\"A associação de documento fiscal não está disponível nesta versão.\");", Kind::Guard},
    {"fiscal/nfe/inbound_trust.cpp", "constexpr const char* kUnavailable = \"A verificação da assinatura digital não está dispon", Kind::Device, "the XML signature library could not start"},
    {"fiscal/nfe/inbound_trust.cpp", "s.problem = kUnavailable;", Kind::Device, "the XML signature library could not start"},
    {"fiscal/nfe/inbound_trust.cpp", "v.problem = unavailable ? kUnavailable : kBadSignature;", Kind::Device, "the XML signature library could not start"},
    {"fiscal/nfe/inbound_trust.cpp", "v.problem = unavailable ? kUnavailable", Kind::Device, "the XML signature library could not start"},
    {"fiscal/nfe/inbound_trust.cpp", "if (!xmlsec_library_ready()) return \"A verificação da assinatura digital não está disponí", Kind::Device, "the XML signature library could not start"},
    {"fiscal/nfe/inbound_trust.cpp", "return \"A verificação da assinatura digital não está disponível.\";", Kind::Device, "the XML signature library could not start"},
    {"fiscal/nfe/inbound_trust.cpp", "if (!ctx) return \"A verificação da assinatura digital não está disponível.\";", Kind::Device, "the XML signature library could not start"},
    {"fiscal/screens/printing/nota_fiscal_printing.cpp", "\"A opção de visualização não está disponível para cupom fiscal.\", \"\",", Kind::Refusal, "a fiscal coupon has no preview"},
    {"fiscal/saved_document/unit_map.cpp", "\"O recálculo de notas fiscais não está disponível: a nota derivada \"", Kind::Guard},
    {"forms/screens/reports/frm_Print.cpp", "ui::MsgBox(\"O layout de impressão da série \" + sSerie + \" não está disponível nesta ver", Kind::Guard},
    {"invoicing/screens/console/frmManutNF_analyses.cpp", "unavailable(request.analysis);", Kind::Guard},
    {"invoicing/screens/console/frmManutNF_bar.cpp", "unavailable(\"Imprimir DANFE\");", Kind::Guard},
    {"invoicing/screens/console/frmManutNF_bar.cpp", "return unavailable(sFiou_Pkey.empty() ? \"Novo Evento Livre\" : \"Evento CRM e Follow-Up\"", Kind::Guard},
    {"invoicing/screens/console/frmManutNF_bar.cpp", "ui::MsgBox(registers::customer_browser::unavailable_text(caption), ui::vbInformation,", Kind::Text},
    {"invoicing/screens/console/frmManutNF_bulk.cpp", "unavailable(\"Salvar PDF do DANFE\");", Kind::Guard},
    {"invoicing/screens/console/frmManutNF_commands.cpp", "if (!open) return unavailable(\"Registro de Lotes\");", Kind::Guard},
    {"invoicing/screens/console/frmManutNF_notes.cpp", "ui::MsgBox(\"A tela de inclusão manual de nota fiscal não está disponível.\", ui::vbInform", Kind::Text},
    {"invoicing/screens/console/frmManutNF_notes.cpp", "if (!hooks.open) return not_available();", Kind::Guard},
    {"invoicing/screens/console/frmManutNF_notes.cpp", "if (!hooks.open || !hooks.referenced_dialog) return not_available();", Kind::Guard},
    {"invoicing/screens/manual_dialogs/item/frmManual_Document_Add_import.cpp", "if (!services.declarations) return exclaim(kDialogNotAvailable);", Kind::Guard},
    {"invoicing/screens/manual_dialogs/item/frmManual_Document_Add_save.cpp", "if (!services.direct_sale) return exclaim(kDialogNotAvailable);", Kind::Guard},
    {"invoicing/screens/manual_dialogs/reference/frmManual_Document_Ref_search.cpp", "exclaim(manual::kDialogNotAvailable);", Kind::Guard},
    {"invoicing/screens/manual_document/frmManual_Document_dialogs.cpp", "if (!dialogs.referenced_note) return exclaim(kDialogNotAvailable);", Kind::Guard},
    {"invoicing/screens/manual_document/frmManual_Document_items.cpp", "exclaim(kDialogNotAvailable);", Kind::Guard},
    {"invoicing/screens/manual_document/frmManual_Document_kit.cpp", "if (!dialogs.explode_kit) return exclaim(kDialogNotAvailable);", Kind::Guard},
    {"invoicing/screens/manual_document/frmManual_Document_reference.cpp", "if (!dialogs.reference) return exclaim(kDialogNotAvailable);", Kind::Guard},
    {"invoicing/screens/manual_document/frmManual_Document_xml_fill.cpp", "if (!dialogs.xml_import) return exclaim(kDialogNotAvailable);", Kind::Guard},
    {"invoicing/screens/manual_document/manual_document_hooks.h", "inline constexpr const char* kDialogNotAvailable = \"Este recurso ainda não está disponíve", Kind::Text},
    {"invoicing/screens/nfse/nfse_document_list.cpp", "ui::MsgBox(\"Este recurso ainda não está disponível nesta versão.\",", Kind::Guard},
    {"invoicing/screens/returns/frmDocument_Out_Return.cpp", "ui::MsgBox(\"Este recurso ainda não está disponível nesta versão.\",", Kind::Guard},
    {"invoicing/run/invoicing_run.h", "inline constexpr const char* kCashDeskUnavailableMessage =", Kind::Text},
    {"invoicing/run/invoicing_run.h", "\"O recebimento no caixa não está disponível nesta estação. Nada foi faturado.\";", Kind::Text},
    {"invoicing/run/invoicing_run.h", "inline constexpr const char* kChequeDialogUnavailableMessage =", Kind::Text},
    {"invoicing/run/invoicing_run.h", "\"O cadastro de cheques pré-datados não está disponível nesta estação. Nada foi faturado.", Kind::Text},
    {"invoicing/run/run_adjustments.cpp", "vb::MsgBox(fmt::format(\"{} não está disponível nesta estação.\", what),", Kind::Text},
    {"invoicing/run/run_adjustments.cpp", "unavailable(\"A identificação dos cartões das duplicatas\");", Kind::Guard},
    {"invoicing/run/run_adjustments.cpp", "unavailable(\"A escolha do local de entrega\");", Kind::Guard},
    {"invoicing/run/run_adjustments.cpp", "unavailable(\"A baixa automática dos lotes\");", Kind::Guard},
    {"invoicing/run/run_adjustments.cpp", "unavailable(\"O encerramento das ordens de serviço do pedido\");", Kind::Guard},
    {"invoicing/run/run_cash_desk.cpp", "if (g.days == 0 && !s.screen->cash_desk) throw RunStop(kCashDeskUnavailableMessage);", Kind::Guard},
    {"invoicing/run/run_cash_desk.cpp", "throw RunStop(kChequeDialogUnavailableMessage);", Kind::Guard},
    {"invoicing/screens/run/voucher_billing.cpp", "warn(kCashDeskUnavailableMessage);", Kind::Guard},
    {"invoicing/screens/run/voucher_billing.cpp", "warn(kChequeDialogUnavailableMessage);", Kind::Guard},
    {"invoicing/screens/subforms/frm_ConsultaNotaFiscal_Redefinir_Duplicatas.cpp", "if (!dialog.show) return warn(\"Os dados do cartão não estão disponíveis nesta versão.\");", Kind::Guard},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_edit_items.cpp", "constexpr const char* kNotAvailable = \"Este recurso ainda não está disponível nesta versã", Kind::Text},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_edit_items.cpp", "if (!viewer_dialogs().new_item) return warn(kNotAvailable);", Kind::Guard},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_edit_items.cpp", "if (!viewer_dialogs().detail_item) return warn(kNotAvailable);", Kind::Guard},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_foreign_trade.cpp", "vb::MsgBox(\"Este recurso ainda não está disponível nesta versão.\",", Kind::Guard},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_grid_edits.cpp", "return warn(\"Este recurso ainda não está disponível nesta versão.\");", Kind::Guard},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_import_items.cpp", "return void(ui::MsgBox(\"Este recurso ainda não está disponível nesta versão.\",", Kind::Guard},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_packing_lists.cpp", "constexpr const char* kNotAvailable = \"Este recurso ainda não está disponível nesta versã", Kind::Text},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_packing_lists.cpp", "if (!bind) return say(kNotAvailable, ui::vbExclamation);", Kind::Guard},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_packing_lists.cpp", "if (!viewer_dialogs().production_order) return say(kNotAvailable, ui::vbExclamation);", Kind::Guard},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_receivables.cpp", "constexpr const char* kNotAvailable = \"Este recurso ainda não está disponível nesta versã", Kind::Text},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_receivables.cpp", "if (!viewer_dialogs().gera_boleto) return warn(kNotAvailable);", Kind::Guard},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_references.cpp", "return void(ui::MsgBox(core::services::not_built_text(\"Referenciar\"),", Kind::Guard},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_shortcuts.cpp", "constexpr const char* kNotAvailable = \"Este recurso ainda não está disponível nesta versã", Kind::Text},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_shortcuts.cpp", "if (!viewer_dialogs().fiscal_book_item) return warn(kNotAvailable);", Kind::Guard},
    {"invoicing/screens/viewer/frm_ConsultaNotaFiscal_unit_masks.cpp", "ui::MsgBox(\"Este recurso ainda não está disponível nesta versão.\",", Kind::Guard},
    {"invoicing/screens/workbench/dialogs/workbench_cancel_commands.cpp", "refuse(kCreditNotAvailable);", Kind::Guard},
    {"invoicing/screens/workbench/dialogs/workbench_cancel_commands.h", "inline constexpr const char* kCreditNotAvailable =", Kind::Text},
    {"invoicing/screens/workbench/dialogs/workbench_cancel_commands.h", "\"O desconto por crédito do cliente não está disponível.\";", Kind::Text},
    {"invoicing/screens/workbench/dialogs/workbench_order_commands.cpp", "vb::MsgBox(kClosingNotAvailable, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);", Kind::Guard},
    {"invoicing/screens/workbench/dialogs/workbench_order_commands.h", "inline constexpr const char* kClosingNotAvailable =", Kind::Text},
    {"invoicing/screens/workbench/dialogs/workbench_order_commands.h", "\"A tela de fechamento de venda não está disponível.\";", Kind::Text},
    {"invoicing/screens/workbench/frmFaturamento_bars.cpp", "constexpr const char* kUnavailable = \"Este recurso ainda não está disponível nesta versão", Kind::Text},
    {"invoicing/screens/workbench/frmFaturamento_bars.cpp", "ui::MsgBox(kUnavailable, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);", Kind::Guard},
    {"invoicing/screens/workbench/frmFaturamento_grid.cpp", "ui::MsgBox(\"A impressão do DANFE não está disponível.\", ui::vbOKOnly | ui::vbExclamation", Kind::Guard},
    {"invoicing/screens/workbench/frmFaturamento_orders.cpp", "constexpr const char* kUnavailable = \"Este recurso ainda não está disponível nesta versão", Kind::Text},
    {"invoicing/screens/workbench/frmFaturamento_orders.cpp", "ui::MsgBox(kUnavailable, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);", Kind::Guard},
    {"production/checks/mod_OP.cpp", "vb::MsgBox(\"A tela de capacidade e necessidade de materiais não está disponível.\",", Kind::Guard},
    {"production/screens/reservation/frmEmpenhos.cpp", "if (!viewers.sell_order) return unavailable();", Kind::Guard},
    {"production/screens/reservation/frmEmpenhos.cpp", "if (!viewers.production_order) return unavailable();", Kind::Guard},
    {"production/screens/reservation/frmEmpenhos.cpp", "unavailable();", Kind::Refusal, "a reservation tied to no document"},
    {"products/screens/browser/frmProduct_Maintenance_commands.cpp", "if (!service) return core::services::show_not_built(feature);", Kind::Guard},
    {"products/screens/browser/frmProduct_Maintenance_commands.cpp", "ui::MsgBox(shell::not_available_text(feature), ui::vbInformation, core::kAppTitle);", Kind::Text},
    {"products/screens/form/frmProduct_New_tabs.cpp", "ui::MsgBox(product_card::unavailable_text(function), ui::vbInformation, frmProduct_New::kT", Kind::Text},
    {"products/screens/form/frmProduct_New_tabs.cpp", "tell_unavailable(kNotesFunction);", Kind::Guard},
    {"products/screens/form/frmProduct_New_tabs.cpp", "tell_unavailable(kComposerFunction);", Kind::Guard},
    {"products/screens/form/frmProduct_New_tabs.cpp", "tell_unavailable(kGradeRegisterFunction);", Kind::Guard},
    {"products/screens/form/frmProduct_New_tabs.cpp", "if (!open) return tell_unavailable(\"Ficha Técnica\");", Kind::Guard},
    {"products/screens/form/frmProduct_New_tabs.cpp", "tell_unavailable(kQuotationsFunction);", Kind::Guard},
    {"products/form/product_card_hooks.cpp", "return \"A função \\\"\" + caption + \"\\\" não está disponível nesta versão.\";", Kind::Text},
    {"products/screens/pricing/frmPriceCust_Readjust.cpp", "refusal = \"Este conjunto de opções ainda não está disponível.\";", Kind::Refusal, "the readjustment level that has no options"},
    {"purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance_approval.cpp", "return warn(\"O serviço de email não está disponível para utilizar esta função.\");", Kind::Device, "the mail service is not set up in the settings"},
    {"purchasing/screens/inbound/audit/frmNacionalizacao_New.cpp", "ui::MsgBox(\"A emissão manual de nota fiscal ainda não está disponível.\",", Kind::Guard},
    {"purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint_commands.cpp", "core::services::show_not_built(\"Gerar RQD\");", Kind::Guard},
    {"purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint_commands.cpp", "core::services::show_not_built(\"Inserir Chave de Acesso\");", Kind::Refusal, "the browse gives this menu item no work: the key comes with the attached XML"},
    {"purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint_commands.cpp", "return core::services::show_not_built(\"Gerar Nota Referenciada\");", Kind::Guard},
    {"purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint_commands.cpp", "if (!open) return core::services::show_not_built(\"Lotes de Entrada\");", Kind::Guard},
    {"purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint_commands.cpp", "if (!services.certificates) return core::services::show_not_built(\"Registro de Certificad", Kind::Guard},
    {"purchasing/inbound/commands/inbound_packing_lists.cpp", "host.message(\"A função \\\"Vincular Romaneio\\\" não está disponível nesta versão.\",", Kind::Guard},
    {"purchasing/screens/inbound/form/frm_Fiscal_Document_In_items.cpp", "return \"A função \\\"\" + caption + \"\\\" não está disponível nesta versão.\";", Kind::Text},
    {"purchasing/screens/supplier_rating/frmDistributor_Analise_ComprasFat.cpp", "ui::MsgBox(pa::unavailable_text(\"Consulta de Nota Fiscal de Entrada\"), ui::vbInformation", Kind::Guard},
    {"purchasing/supplier_rating/purchase_analysis_store.cpp", "return \"A função \\\"\" + caption + \"\\\" não está disponível nesta versão.\";", Kind::Text},
    {"registers/customer/customer_browser_hooks.cpp", "return \"A função \\\"\" + caption + \"\\\" não está disponível nesta versão.\";", Kind::Text},
    {"registers/screens/customer/frmCustomer_Maintenance_commands.cpp", "ui::MsgBox(cb::unavailable_text(caption), ui::vbInformation, core::kAppTitle);", Kind::Text},
    {"registers/screens/customer/frmCustomer_Maintenance_commands.cpp", "if (!opener) return unavailable(caption);", Kind::Guard},
    {"registers/screens/customer/frmCustomer_Maintenance_commands.cpp", "if (!opener) return unavailable(\"Aplicar Evento Recorrente\");", Kind::Guard},
    {"registers/screens/customer/frmCustomer_Maintenance_commands.cpp", "if (!opener) return unavailable(key.empty() ? \"Novo Evento Livre\" : \"Evento CRM e Follo", Kind::Guard},
    {"registers/screens/customer/frmCustomer_buttons.cpp", "vb::MsgBox(shell::not_available_text(customer_companion_title(request.which)),", Kind::Guard},
    {"registers/screens/customer/frmCustomer_buttons.cpp", "vb::MsgBox(shell::not_available_text(customer_companion_title(CustomerCompanion::Supplier)", Kind::Guard},
    {"registers/screens/customer/frmCustomer_card_modes.cpp", "ui::MsgBox(shell::not_available_text(\"Veículos\"), ui::vbInformation, kTitle);", Kind::Guard},
    {"registers/screens/customer/frmCustomer_goals.cpp", "ui::MsgBox(shell::not_available_text(customer_companion_title(request.which)),", Kind::Guard},
    {"registers/screens/finance/frmAccount_Position_New.cpp", "ui::MsgBox(\"O rateio por centro de custo não está disponível nesta instalação.\",", Kind::Guard},
    {"registers/screens/supplier/frmDistributor_Maintenance_commands.cpp", "ui::MsgBox(sb::unavailable_text(caption), ui::vbInformation, core::kAppTitle);", Kind::Text},
    {"registers/screens/supplier/frmDistributor_Maintenance_commands.cpp", "return unavailable(mode == sb::RecordMode::New      ? \"Novo Fornecedor\"", Kind::Guard},
    {"registers/screens/supplier/frmDistributor_Maintenance_commands.cpp", "if (!opener) return unavailable(caption);", Kind::Guard},
    {"registers/screens/supplier/frmDistributor_Maintenance_commands.cpp", "if (!opener) return unavailable(key.empty() ? \"Novo Evento Livre\" : \"Evento CRM e Follo", Kind::Guard},
    {"registers/screens/supplier/frmDistributor_links.cpp", "ui::MsgBox(shell::not_available_text(title), ui::vbInformation, frmDistributor::kTitle);", Kind::Guard},
    {"registers/supplier/supplier_browser_hooks.cpp", "return \"A função \\\"\" + caption + \"\\\" não está disponível nesta versão.\";", Kind::Text},
    {"sales/branch_orders/branch_order_store.cpp", "if (!record) throw std::logic_error(\"A aprovação de pedidos de compra não está disponível", Kind::Guard},
    {"sales/screens/budgets/budget_commands.cpp", "void unavailable() { refuse(\"Este recurso ainda não está disponível nesta versão.\"); }", Kind::Text},
    {"sales/screens/budgets/budget_commands.cpp", "unavailable();", Kind::Guard},
    {"sales/screens/counter_sale/cash_desk/cash_desk_services.cpp", "if (!screens.bank_transfer) return core::services::show_not_built(\"Transferência Bancária\");", Kind::Guard},
    {"sales/screens/counter_sale/cash_desk/frmManutencao_Caixa_commands.cpp", "if (!screens.document) return core::services::show_not_built(\"Consultar Nota Fiscal\");", Kind::Guard},
    {"sales/screens/counter_sale/cash_desk/frmManutencao_Caixa_commands.cpp", "if (!screens.receivable) return core::services::show_not_built(\"Consultar Título\");", Kind::Guard},
    {"sales/screens/counter_sale/cash_desk/frmManutencao_Caixa_commands.cpp", "return core::services::show_not_built(\"Redefinição de Duplicatas\");", Kind::Guard},
    {"sales/screens/counter_sale/cash_desk/frmPayment_Option.cpp", "core::services::show_not_built(\"Cadastro de Cheques\");", Kind::Guard},
    {"sales/screens/counter_sale/frmPedVenda_Balcao.cpp", "core::services::show_not_built(\"Ordem de Serviço\");", Kind::Guard},
    {"sales/screens/counter_sale/frmPedVenda_Balcao_bar.cpp", "core::services::show_not_built(\"Impressão em Fita\");", Kind::Guard},
    {"sales/screens/counter_sale/frmPedVenda_Balcao_load.cpp", "core::services::show_not_built(\"Faturamento do Pedido\");", Kind::Guard},
    {"sales/screens/counter_sale/frmPedVenda_Balcao_os.cpp", "core::services::show_not_built(\"Ordens de Serviço\");", Kind::Guard},
    {"sales/screens/order_entry/frmPedVenda_add_item.cpp", "ui::MsgBox(\"O desdobramento de grade não está disponível.\", ui::vbOKOnly | ui::vbExclama", Kind::Guard},
    {"sales/screens/order_entry/frmPedVenda_contacts.cpp", "vb::MsgBox(\"O cadastro de contatos não está disponível.\", vb::vbOKOnly | vb::vbExclamati", Kind::Guard},
    {"sales/screens/order_entry/frmPedVenda_customer_buttons.cpp", "ui::MsgBox(\"O formulário de limite de crédito do cliente não está disponível.\",", Kind::Guard},
    {"sales/screens/order_entry/frmPedVenda_customer_buttons.cpp", "ui::MsgBox(\"O formulário de eventos do CRM não está disponível.\",", Kind::Guard},
    {"sales/screens/order_entry/frmPedVenda_grid_commands.cpp", "ui::MsgBox(\"O cadastro de produtos não está disponível.\", ui::vbOKOnly | ui::vbExclamati", Kind::Guard},
    {"sales/screens/order_entry/frmPedVenda_grid_commands.cpp", "ui::MsgBox(\"As fotos do produto não estão disponíveis.\", ui::vbOKOnly | ui::vbExclamatio", Kind::Guard},
    {"sales/screens/order_entry/frmPedVenda_invoice_import.cpp", "entry_messages::warn(\"A importação de itens de uma nota fiscal não está disponível.\");", Kind::Guard},
    {"sales/screens/order_release/order_release_entries.cpp", "ui::MsgBox(\"As informações de despacho não estão disponíveis nesta versão.\",", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New.cpp", "ui::MsgBox(registers::customer_browser::unavailable_text(caption), ui::vbInformation,", Kind::Text},
    {"sales/screens/sales_flow/frmFluxoVendas_New_crm.cpp", "unavailable(control.Caption());", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_goals.cpp", "if (!ran) unavailable(\"Consulta \\\"\" + cboApresentacao.Text() + \"\\\"\");", Kind::Refusal, "an analysis and presentation pair that has no query"},
    {"sales/screens/sales_flow/frmFluxoVendas_New_orders.cpp", "unavailable(control.Caption());", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_orders.cpp", "if (!lots) return unavailable(control.Caption());", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_orders.cpp", "unavailable(\"Notas Emitidas\");", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_orders.cpp", "unavailable(\"Evento CRM e Follow-Up\");", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_orders.cpp", "unavailable(\"Novo Evento Livre\");", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_orders_finance.cpp", "vb::MsgBox(registers::customer_browser::unavailable_text(\"Gerar Financeiro\"), vb::vbInfo", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_orders_finance.cpp", "core::services::show_not_built(\"Cadastro de Cheques\");", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_orders_finance.cpp", "unavailable(\"Gerar Previsão de Tributos\");", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_orders_invoicing.cpp", "unavailable(\"Faturamento Direto\");", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_prints.cpp", "unavailable(\"Pedido de Separação e Conferência\");", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_prints.cpp", "unavailable(\"Imprimir Pedido\");", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_prints.cpp", "unavailable(\"Distribuição por Tipo\");", Kind::Guard},
    {"sales/screens/sales_flow/frmFluxoVendas_New_prints.cpp", "unavailable(\"Enviar Assinatura Digital\");", Kind::Guard},
    {"sales/sell_orders/sell_order_invoicing.cpp", "vb::MsgBox(\"O formulário de liberação para faturamento não está disponível.\",", Kind::Guard},
    {"sales/sell_orders/sell_order_payables.cpp", "vb::MsgBox(\"O módulo financeiro não está disponível para gerar os títulos dos participant", Kind::Guard},
    {"sales/sell_orders/sell_order_reservation.cpp", "\"O módulo de produção não está disponível para gerar a ordem \"", Kind::Guard},
    {"sales/sell_orders/sell_order_reservation.cpp", "\"O módulo de compras não está disponível para gerar a \"", Kind::Guard},
    {"sales/screens/vouchers/Cls_Buyer_Account.cpp", "throw BillingStop(\"O lançamento de duplicatas não está disponível: nada foi faturado.\");", Kind::Guard},
    {"sales/screens/vouchers/Cls_Buyer_Account.cpp", "warn(\"O recebimento de vales no caixa não está disponível: nada foi faturado.\");", Kind::Guard},
    {"sales/screens/vouchers/Cls_Buyer_Account.cpp", "throw vb::RuntimeError(-1, \"A impressão de vales não está disponível.\",", Kind::Guard},
    {"sales/screens/vouchers/frmBuyer_Account.cpp", "return box(\"A consulta de notas fiscais não está disponível.\", ui::vbExclamation);", Kind::Guard},
    {"sales/screens/vouchers/frmBuyer_Account.cpp", "return box(\"Os relatórios de vales não estão disponíveis.\", ui::vbExclamation);", Kind::Guard},
    {"sales/screens/vouchers/frmBuyer_Account_Detail.cpp", "return box(\"O cadastro de produtos não está disponível.\", ui::vbExclamation);", Kind::Guard},
    {"services/screens/console/frmOS_Agenda.cpp", "core::services::show_not_built(\"Eventos de CRM\");", Kind::Guard},
    {"services/screens/console/frmOS_Agenda.cpp", "if (!openers().crm_event_at) return core::services::show_not_built(\"Eventos de CRM\");", Kind::Guard},
    {"services/screens/console/frmOS_Agenda.cpp", "if (!add) core::services::show_not_built(\"Eventos de CRM\");", Kind::Guard},
    {"services/screens/console/mod_frmOS_Maintenance.cpp", "constexpr const char* kUnavailable = \"Recurso não liberado ou indisponível.\";", Kind::Text},
    {"services/screens/console/mod_frmOS_Maintenance.cpp", "if (!opener) return warn(kUnavailable);", Kind::Guard},
    {"services/screens/console/mod_frmOS_Maintenance.cpp", "if (vb::InStr(vb::UCase(file), \".RPT\") == 0) return warn(kUnavailable);", Kind::Refusal, "a print entry that names no template"},
    {"services/screens/console/os_payables.cpp", "vb::MsgBox(\"Recurso não liberado ou indisponível.\", vb::vbOKOnly | vb::vbExclamation,", Kind::Guard},
    {"services/screens/console/os_purchase_order.cpp", "vb::MsgBox(\"Recurso não liberado ou indisponível.\", vb::vbOKOnly | vb::vbExclamation,", Kind::Guard},
    {"services/screens/console/os_receivables.cpp", "return core::services::show_not_built(kChequeRegister);", Kind::Guard},
    {"services/screens/orders/frmOrdemServico_side.cpp", "if (!opener) return core::services::show_not_built(\"Eventos de CRM\");", Kind::Guard},
    {"services/screens/orders/frmOrdemServico_side.cpp", "if (!openers.crm_open_event) return core::services::show_not_built(\"Eventos de CRM\");", Kind::Guard},
    {"services/screens/orders/frmOrdemServico_side.cpp", "if (!openers.crm_event_at) return core::services::show_not_built(\"Eventos de CRM\");", Kind::Guard},
    {"services/screens/orders/frmOrdemServico_side.cpp", "if (!add) core::services::show_not_built(\"Eventos de CRM\");", Kind::Guard},
    {"services/screens/order_screens_install.cpp", "core::services::show_not_built(feature_of(command));", Kind::Guard},
    {"shell/commands/command_catalog.cpp", "return \"A função \\\"\" + std::string(title) + \"\\\" não está disponível nesta versão.\"", Kind::Text},
    {"shell/screens/control_panel/frmControl_Panel.cpp", "NotAvailable,  // its form is not part of this version: says so, until an area gives it an", Kind::Guard},
    {"shell/screens/control_panel/frmControl_Panel.cpp", "{\"Cópia de Segurança do Banco de Dados\", \"BACKUP\", \"BACKUP\", EntryKind::NotAvailable", Kind::Guard},
    {"shell/screens/control_panel/frmControl_Panel.cpp", "{\"Exportar\", \"EXPORTAR\", \"EXPORTAR\", EntryKind::NotAvailable, nullptr, 0},", Kind::Guard},
    {"shell/screens/control_panel/frmControl_Panel.cpp", "{\"Fórmulas (CR/PV)\", \"FORMULAS\", \"FORMULAS_CR_PV\", EntryKind::NotAvailable, nullptr,", Kind::Guard},
    {"shell/screens/control_panel/frmControl_Panel.cpp", "{\"Municípios\", \"BRASIL\", \"MUNICIPIOS\", EntryKind::NotAvailable, nullptr, 0},", Kind::Guard},
    {"shell/screens/control_panel/frmControl_Panel.cpp", "{\"Nota Fiscal Eletrônica\", \"NFE\", \"NFE\", EntryKind::NotAvailable, nullptr, 0},", Kind::Guard},
    {"shell/screens/control_panel/frmControl_Panel.cpp", "{\"Séries Fiscais\", \"SERIES_FISCAIS\", \"SERIES_FISCAIS\", EntryKind::NotAvailable, null", Kind::Guard},
    {"shell/screens/control_panel/frmControl_Panel.cpp", "ui::MsgBox(shell::not_available_text(title), ui::vbInformation, core::kAppTitle);", Kind::Text},
    {"shell/screens/control_panel/frmControl_Panel.cpp", "case EntryKind::NotAvailable:", Kind::Guard},
    {"shell/screens/control_panel/frmControl_Panel.cpp", "show_not_available(e->caption);", Kind::Guard},
    {"shell/screens/control_panel/frmControl_Panel.cpp", "show_not_available(kLostLocksTitle);", Kind::Guard},
    {"shell/screens/menu/mdiMain.cpp", "ui::MsgBox(shell::not_available_text(title), ui::vbInformation, core::kAppTitle);", Kind::Text},
    {"shell/screens/menu/mdiMain.cpp", "commands_.add(c.name, [text = shell::not_available_text(c.title)] {", Kind::Refusal, "the commands the catalogue marks as not available (the start test checks them)"},
    {"shell/screens/menu/mdiMain.cpp", "if (!hooks.start_panel) return show_not_available(\"Painel Pessoal\");", Kind::Guard},
    {"shell/screens/menu/mdiMain.cpp", "show_not_available(\"Central de Eventos de CRM\");", Kind::Guard},
    {"shell/screens/settings_pages/settings_lookup.cpp", "ui::MsgBox(kLookupSearchMissingText, ui::vbInformation | ui::vbOKOnly, Voq_Proc::kMessageT", Kind::Guard},
    {"shell/screens/settings_pages/settings_lookup.h", "inline constexpr const char* kLookupSearchMissingText =", Kind::Text},
    {"shell/screens/settings_pages/settings_lookup.h", "\"A pesquisa deste campo não está disponível nesta versão.\";", Kind::Text},
    {"stock/cancellation/cancellation_inbound.cpp", "\"A exclusão dos títulos a pagar da nota não está disponível: o módulo financeiro não foi", Kind::Text},
    {"stock/cancellation/cancellation_outgoing.cpp", "throw vb::RuntimeError(kServiceMissing, \"O cancelamento do CF-e SAT não está disponível.", Kind::Guard},
    {"stock/cancellation/cancellation_outgoing.cpp", "\"O estorno das duplicatas da nota fiscal não está disponível.\", kSource);", Kind::Guard},
    {"stock/cancellation/cancellation_outgoing.cpp", "\"A devolução das quantidades faturadas dos pedidos não está disponível.\",", Kind::Guard},
    {"stock/cancellation/cancellation_outgoing.cpp", "throw vb::RuntimeError(kServiceMissing, \"A reserva das ordens de serviço não está disponí", Kind::Guard},
    {"stock/inventory/inventory_query_hook.cpp", "if (!open) return core::services::show_not_built(\"Consultas Comparativas\");", Kind::Guard},
    {"stock/screens/kardex/frmKardex.cpp", "constexpr const char* kNotAvailable =", Kind::Text},
    {"stock/screens/kardex/frmKardex_commands.cpp", "if (!openers.outgoing_document) return core::services::show_not_built(\"Consultar Nota Fiscal\");", Kind::Guard},
    {"stock/screens/kardex/frmKardex_commands.cpp", "if (!openers.buyer_voucher) return core::services::show_not_built(\"Detalhar Vale\");", Kind::Guard},
    {"stock/screens/kardex/frmKardex_commands.cpp", "return core::services::show_not_built(\"Consultar Nota Fiscal de Entrada\");", Kind::Guard},
    {"stock/screens/kardex/frmKardex_commands.cpp", "return core::services::show_not_built(\"Consultar Ordem de Produção\");", Kind::Guard},
    {"stock/screens/kardex/frmKardex_reservations.cpp", "if (!open) return core::services::show_not_built(\"Consultar Pedido de Venda\");", Kind::Guard},
    {"stock/screens/kardex/frmKardex_reservations.cpp", "if (!open) return core::services::show_not_built(\"Consultar Ordem de Produção\");", Kind::Guard},
    {"stock/screens/kardex/frmProduct_Detalhe.cpp", "if (!open) return core::services::show_not_built(\"Encomendas do Produto\");", Kind::Guard},
    {"stock/screens/lot_release/frmLiberaFat_Lote.cpp", "if (!open) return core::services::show_not_built(\"Faturamento\");", Kind::Guard},
    {"stock/screens/kardex/frmKardex.cpp", "ui::MsgBox(std::string(kNotAvailable) + \"\\r\\n\\r\\n\" + e.what(), ui::vbExclamation,", Kind::Refusal, "the balance query failed: the message asks to try again"},
    {"stock/posting/Cls_Stock_posting.cpp", "\"A movimentação de lotes não está disponível: o lote \" + lot.sLote +", Kind::Guard},
    {"stock/quarantine/release_screen_hook.cpp", "if (!opener) return core::services::show_not_built(\"Liberação de Materiais em Quarentena", Kind::Guard},
    {"stock/queries/kardex_screen_hook.cpp", "vb::MsgBox(shell::not_available_text(\"Consultar Ficha Kardex\"), vb::vbInformation);", Kind::Guard},
    {"stock/queries/kardex_screen_hook.cpp", "vb::MsgBox(shell::not_available_text(\"Detalhar Produto\"), vb::vbInformation);", Kind::Guard},
    {"stock/reservation/reservation_audit.cpp", "\"O ajuste de empenhos das ordens de produção não está disponível.\",", Kind::Guard},
};
// clang-format on

// What marks a line: the words themselves, or a call or constant that shows them.
constexpr const char* kMarks[] = {
    "não está disponível",     "não estão disponíveis", "indisponível",    "not_available_text(",
    "unavailable_text(",       "show_not_built(",       "not_built_text(", "unavailable(",
    "not_available()",         "show_not_available(",   "Unavailable",     "NotAvailable",
    "kLookupSearchMissingText"};

// Takes off the indentation and the line end, so that neither needles nor failure messages depend
// on how deeply the code is nested. Spaces inside the line are kept, and a needle has to repeat
// them exactly, like the two spaces before the slashes in the NotAvailable row of
// frmControl_Panel.cpp.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  // An empty line, or one of spaces and tabs alone, has no first character to start from. Without
  // this return, substr would get npos as its start and throw std::out_of_range.
  if (first == std::string::npos) return {};
  // The length is last minus first plus one. For a tab, "ab;", a space and a carriage return,
  // first is 1 and the last kept character is at 3, so substr(1, 3) gives "ab;". The carriage
  // return is in this set because std::getline removes only the line feed, and a file with Windows
  // line ends can hand over the rest.
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Decides whether a source line needs a row, in three steps: a line that begins as a comment is
// out, a line without a mark is out, and of the rest a function declaration is out unless it
// carries the Portuguese words. It judges each line alone, knowing nothing of its neighbours. That
// is why settings_lookup.h has two rows for one constant: one for the line with its name and one
// for the line with its text.
bool marked(const std::string& line) {
  // Static, so the expression is compiled once and not for each line read. It takes inline,
  // static, constexpr and const, each optional and in that order, then one of four types, then an
  // opening parenthesis with no = or ; before it. So void unavailable(const std::string& what)
  // counts as a declaration, while constexpr const char* kNotAvailable = does not, and that line
  // of frmKardex.cpp needs its row. A function with another return type does not count as a
  // declaration here.
  static const std::regex declaration(
      R"(^\s*(inline\s+)?(static\s+)?(constexpr\s+)?(const\s+)?(std::string|void|bool|char)\b[^=;]*\()");
  // Searching backwards from position 0 can only match at the start, so this asks whether the line
  // begins with two slashes. A comment after code does not take a line out: the NotAvailable line
  // of frmControl_Panel.cpp ends in one and is still listed. Inside a block comment, a line that
  // does not begin with two slashes is examined like code.
  if (trimmed(line).rfind("//", 0) == 0) return false;
  // One mark is enough, and case counts: "unavailable(" finds calls, "Unavailable" finds constants
  // such as kUnavailable, and kLookupSearchMissingText contains neither, so it has a mark of its
  // own. Calls of a helper whose name holds no mark go unnoticed until one is added. A line that
  // passes here still meets the declaration test, where the words win: the row of
  // installed_service.cpp beginning with std::string(what) looks like a declaration to the
  // expression, but is kept because it says "não está disponível".
  if (std::none_of(std::begin(kMarks), std::end(kMarks),
                   [&](const char* m) { return line.find(m) != std::string::npos; }))
    return false;
  // A helper's own declaration is listed only when it holds the words.
  return line.find("não está disponível") != std::string::npos ||
         line.find("disponíveis") != std::string::npos ||
         line.find("indisponível") != std::string::npos || !std::regex_search(line, declaration);
}

// The program's sources: every area's .cpp and .h outside tests, tools, benches and builds.
std::vector<std::string> program_sources(const std::filesystem::path& root) {
  std::vector<std::string> out;
  // The iterator is advanced by hand because the body needs depth() and
  // disable_recursion_pending(), which a range-based loop does not give access to. If root does
  // not exist, the constructor throws, so a wrong path fails the test and is not taken for a
  // program without sources.
  for (auto it = std::filesystem::recursive_directory_iterator(root);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    // The last component alone does not say where the entry lies, so the rules below need depth()
    // to tell a top-level folder from a nested one of the same name.
    const std::string name = it->path().filename().string();
    // Directories are handled before extensions are looked at, so a folder whose name happens to
    // end in .cpp or .h is not taken for a source file.
    if (it->is_directory()) {
      // depth() is 0 for what lies directly under root. Only there are hidden folders, names
      // beginning with build (such as build-debug), tools, bench and platform left out; a nested
      // folder named platform is still read. The tests rule holds at any depth, and it also keeps
      // this file out of its own scan: the rows of kListed contain the marks and would themselves
      // be reported as unlisted.
      if (it.depth() == 0 && (name.rfind("build", 0) == 0 || name == "tools" || name == "bench" ||
                              name == "platform" || name[0] == '.'))
        it.disable_recursion_pending();
      else if (name == "tests")
        it.disable_recursion_pending();
      // The calls above do not move the iterator; they only cancel the descent that the next
      // increment would make. Pruned and kept directories both leave through here, and ++it then
      // steps past the first kind and into the second.
      continue;
    }
    // The extension includes its dot, and with several dots in the name only the last part counts:
    // a.b.cpp gives ".cpp".
    const std::string ext = it->path().extension().string();
    // Only these two endings are read, in lower case, so a text in a file with another one, such
    // as .hpp, is outside this test. The path is stored relative to root and through
    // generic_string(), which gives forward slashes on Windows too; with native separators the
    // paths in kListed would not match there.
    if (ext == ".cpp" || ext == ".h")
      out.push_back(std::filesystem::relative(it->path(), root).generic_string());
  }
  // The file system gives its entries in no specified order. Sorting makes the failures come out
  // in the same order from run to run and from machine to machine.
  std::sort(out.begin(), out.end());
  // An empty list is not treated as an error here. The test still notices it, because the rows of
  // kListed would then all be unused.
  return out;
}

// Checks in both directions: from the sources to the table, then from the table back to the
// sources. It uses EXPECT and not ASSERT, so one run reports the unlisted lines, the unused rows
// and the missing reasons together. Rewording a message inside the part its needle quotes can give
// two failures, one for the new line and one for the old row; updating the needle settles both.
TEST(UnavailableTexts, EveryNotAvailableTextOfTheProgramIsClassified) {
  // The walk and the opening of the files both start from this path, and the file fields of
  // kListed are relative to it. Any other folder would give paths that match no row.
  const std::filesystem::path root = voq::test::source_path("");
  // The rows that matched at least one marked line. The set holds strings because pairs of const
  // char* would be ordered by address, and equal texts could then count as different keys. The
  // file is part of the key because a needle can occur under more than one: "unavailable();" is
  // listed for both budget_commands.cpp and frmEmpenhos.cpp, and a match in one must not hide an
  // unused row of the other.
  std::set<std::pair<std::string, std::string>> used;
  for (const std::string& file : program_sources(root)) {
    // A file that cannot be opened gives no lines and raises no error here; if it has rows in
    // kListed, they fail at the end as unused.
    std::ifstream in(root / file);
    std::string line;
    // The count starts at 1, as editors do, and goes up in the loop header so that lines skipped
    // by continue are counted too. It serves the failure message alone: kListed holds no line
    // numbers, so code inserted above a listed line does not disturb its row.
    for (int number = 1; std::getline(in, line); ++number) {
      // Filtering comes before the table is searched, so an unmarked line cannot count as the use
      // of a row. A needle whose text survives only in a line that begins as a comment is
      // therefore reported as unused. It also keeps the search of the whole table to the few lines
      // that need it.
      if (!marked(line)) continue;
      // Used for both the needle search and the message. marked() gets the raw line instead, since
      // it trims for its comment check and its expression allows for leading space.
      const std::string text = trimmed(line);
      // Starts again for each marked line. It answers whether this line has a row, while the set
      // answers whether a row has a line.
      bool listed = false;
      // The loop does not stop at the first match, because one line can satisfy several rows. In
      // inbound_trust.cpp the needle "v.problem = unavailable ? kUnavailable" is the beginning of
      // a longer one that goes on to kBadSignature, so a line with the longer text counts for
      // both. If the loop stopped early, the result would depend on the order of the table, and a
      // row behind a matching one could be reported as unused.
      for (const Listed& l : kListed) {
        // Both parts have to agree, so a needle listed for one file does not cover the same call
        // in another. The path is compared first, which rules out the rows of other files without
        // searching the text. As file is a std::string, the comparison is by characters and not by
        // address.
        if (file != l.file || text.find(l.needle) == std::string::npos) continue;
        listed = true;
        // The key is taken from the row and not from the line, so the lookup after the scan finds
        // exactly the same pair. A row that covers several lines is inserted several times, and
        // the set keeps it once.
        used.insert({l.file, l.needle});
      }
      // The message gives what a new row needs: the path for file and the printed text to take the
      // needle from. For example, a new line show_not_built("X"); in frmKardex_commands.cpp fails,
      // because the rows of that file quote other captions. Another plain unavailable(); in
      // budget_commands.cpp passes, because the existing needle already covers it.
      EXPECT_TRUE(listed) << file << ":" << number << " tells that a feature is not available: "
                          << "wire it to the feature, or list it here with what it is\n  " << text;
    }
  }
  // Has to wait until the whole tree has been read, since the set is complete only then. Inside
  // the loop over the files it would report the rows of files not reached yet.
  for (const Listed& l : kListed) {
    // Fails when the file is gone, when the text changed inside the needle, or when the line no
    // longer counts as marked, for instance after it was commented out. Removing a guard from the
    // program thus means removing its row here as well. Where several lines share a needle, the
    // row stays in use until the last of them is gone.
    EXPECT_TRUE(used.count({l.file, l.needle}))
        << l.file << ": \"" << l.needle << "\" is listed but no longer in the file";
    // Guard and Text rows are left out of this check, so they may keep the empty default. For the
    // other two, the kind alone does not say what is refused or missing, and the reason has to.
    // The check builds a std::string to compare contents, because two const char* would be
    // compared by address. It tests for empty text only, so whether the reason makes sense is left
    // to whoever writes the row.
    if (l.kind == Kind::Refusal || l.kind == Kind::Device)
      EXPECT_NE(std::string(l.why), "") << l.file << ": say what the refusal stands for";
  }
}

}  // namespace
