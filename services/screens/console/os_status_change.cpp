// The status change of a service order: the destination the user picks, the receipt and
// payables rules, then the new status, its CRM event and the maintenance stock movement in one
// transaction (a failure of the event or the stock leaves the old status), and last the status
// SMS, asked about once the change is saved.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/mail/email.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/mod_general_trevandolio_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "services/console/os_status_store.h"
#include "services/screens/console/frmOS_Status.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "stock/posting/Cls_Stock.h"

namespace mod_frmOS_Maintenance {

using services::frmOS_Status;
namespace store = services::console;

namespace {

constexpr const char* kDraft =
    "Ordem de Serviço com cliente 000000-CONSUMIDOR é considerada OS em Rascunho, não podendo ser "
    "utilizada até que um cliente oficial seja inserido.";

// Returns nothing, which lets a void caller write "return warn(...)" to refuse and leave in one
// step.
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// The search resumes after the inserted text, so a replacement that contains the marker is not
// expanded again and the loop ends. The marker must not be empty: an empty one matches at each
// position and the loop would run forever.
std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The lot's balance in the warehouse, cut to 2 decimals; 0 without a row.
double lot_balance(const std::string& product, const std::string& lot,
                   const std::string& warehouse) {
  // Cutting to two decimals matters to maintenance_stock, which compares the balance exactly with
  // 1 and 0: 1.004 counts as 1 and 0.004 as 0, but 0.996 becomes 0.99 and is not 1.
  db::Recordset rs = Session().Connection().open(
      "SELECT trunc(COALESCE(loax_saldo, 0), 2) FROM Lote_Almoxarifado WHERE loax_prod_fkey = $1"
      " AND loax_numero = $2 AND loax_almx_fkey = $3 LIMIT 1",
      {db::Value(product), db::Value(lot), db::Value(warehouse)});
  // A lot without a row counts as absent from the warehouse, which lets its return from
  // maintenance be posted.
  return rs.EOF_() ? 0.0 : rs.Fields(0).Value().to_double();
}

// The object product out to maintenance or back, in the installation that moves it.
void maintenance_stock(const std::string& key, const store::OrderFigures& order,
                       const store::StatusRules& destination, const std::string& change) {
  // Applies to one installation and to orders of type 002; elsewhere the status changes with no
  // stock movement.
  if (Session().DatabaseUpper() != "QIX_SOVRENA" || order.type != "002") return;
  const std::string out = Marn_Generic::GetSetting("SOVRENA_OS_MANUT_MOTY_SAIDA");
  const std::string in = Marn_Generic::GetSetting("SOVRENA_OS_MANUT_MOTY_ENTRADA");
  // Both movement types, the product and its serial are needed. If one is missing nothing is
  // posted, yet the caller still commits the new status.
  if (out.empty() || in.empty() || order.product.empty() || order.serial.empty()) return;
  // The movement uses the default warehouse of the order's site; when the site is not found the
  // warehouse stays empty.
  db::Recordset site = Session().Connection().open(
      "SELECT site_almx_padrao FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
      {db::Value(order.site)});
  const std::string warehouse = site.EOF_() ? "" : site.Fields(0).Value().text_or_empty();
  double average = 0, last = 0;
  // GetCusto fills both figures, but only the average becomes the movement's cost.
  stock::Cls_Stock().GetCusto(order.product, warehouse, average, last);
  const std::string tail = "Alteração de Status " + change + " PROD_PKEY (" + order.product +
                           ") LOTE (" + order.serial + ")";
  // Both directions post one unit of the same lot, tied to the order, and differ only in movement
  // type and memo.
  const auto post = [&](const std::string& type, const std::string& memo) {
    stock::StockMovement m;
    m.dData_Movimento = Marn_Generic::GetServerDate();
    m.sMovimentType = type;
    m.sProd_Pkey = order.product;
    m.dQtdeRef = 1;
    m.sDocument_Number = order.number;
    m.dCusto = vb::Currency::from_double(average);
    m.sKardex_Memo = memo;
    m.sAlmx_Pkey = warehouse;
    m.sLote = order.serial;
    m.sOser_Pkey = key;
    stock::Cls_Stock().Make_Moviment_New(m);
  };
  // The unit leaves only if the lot holds exactly one and comes back only if it holds none, so
  // passing through the same kind of status twice does not move it twice. The balance is read anew
  // for the second test, after a possible exit posted by the first.
  if (destination.product_out && lot_balance(order.product, order.serial, warehouse) == 1)
    post(out, "SAÍDA PARA MANUTENÇÃO - " + tail);
  if (destination.product_in && lot_balance(order.product, order.serial, warehouse) == 0)
    post(in, "RETORO DE MANUTENÇÃO - " + tail);
}

}  // namespace

// Does nothing when the status has no SMS text or the order has no mobile number. The text is
// completed first so that the user confirms the very message that is sent.
void OS_Enviar_SMS_Status(const std::string& sOser_Pkey, const std::string& sStatus) {
  const store::StatusRules status = store::status_rules(sStatus);
  const store::OrderFigures order = store::order_figures(sOser_Pkey);
  if (status.sms.empty() || order.mobile.empty()) return;
  const auto [alias, phone] = store::branch_alias_and_phone(order.site);
  // Markers are filled one after another: "OS @OS_NUMERO" for order 1234 becomes "OS 1234". A
  // later pass also scans what earlier ones inserted.
  std::string message = replace_all(status.sms, "@OS_NUMERO", order.number);
  message = replace_all(message, "@OS_CLIENTE_APL",
                        mod_General_Trevandolio::FirstWord(order.customer_alias));
  message = replace_all(message, "@FILIAL_APELIDO", alias);
  message = replace_all(message, "@FILIAL_FONE", phone);
  std::string number = order.mobile;
  if (ui::MsgBox("ATENÇÃO: Será enviado SMS ao número " + number + " contendo:\n\n" + message +
                     "\n\nConfirma envio com essas informações?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // The note on the order is committed only after Enviar_SMS has returned; if it throws, the
  // commit is not reached.
  Marn_Generic::TransactionScope tx("mod_frmOS_Maintenance.OS_Enviar_SMS_Status()");
  core::Enviar_SMS(number, message);
  record_order_note({sOser_Pkey, "Envio de SMS - Fone: " + number, "Mensagem SMS: " + message});
  tx.commit();
}

// Refusals come before the first write, so leaving early changes nothing. The order's figures are
// read once, before the dialog, and serve the checks, the note and the stock movement.
void OS_Alterar_Status(const std::string& sOser_Pkey) {
  const store::OrderFigures order = store::order_figures(sOser_Pkey);
  if (order.customer == "01000000") return warn(kDraft);
  Forms().unload<frmOS_Status>();
  frmOS_Status& dialog = Forms().get<frmOS_Status>();
  dialog.Oser_Pkey(sOser_Pkey);
  dialog.ShowModal();
  // The answers are copied out before the form is unloaded, since the dialog reference is not
  // valid afterwards.
  const bool chosen = dialog.Sucess();
  const std::string destination = dialog.Status_Destino();
  Forms().unload<frmOS_Status>();
  if (!chosen) return;

  const store::StatusRules rules = store::status_rules(destination);
  // A status that needs a receipt is refused while the order has a total above zero. With a zero
  // total the change goes on, and the payables rule below is not looked at, being the other
  // branch.
  if (rules.needs_receipt) {
    if (order.total > 0)
      return warn("OS com total superior zero só podem mudar para [" + rules.desc +
                  "] mediante recebimento.");
  } else if (order.payables > 0 && destination == "006") {
    // An order with payables going to status 006 needs the named right confirmed; without it the
    // change ends here, before anything is written.
    Cls_Security security;
    security.AddPendencia("A OS possui Contas a Pagar e está zerada, exigindo validação.", 1,
                          "SOVRENA: ALTERAR STATUS OS ZERADA CONTAS PAGAR");
    std::string event;
    if (!security.VerifyPendencias("Alteração de Status de OS", order.number, "", event)) return;
  }
  const std::string origin = order.status + " - " + store::status_rules(order.status).desc;
  const std::string target = destination + " - " + rules.desc;
  // From status 003 described as A to 006 described as B this gives "(003 - A)->(006 - B)", used
  // in the order's note and the stock memo.
  const std::string change = "(" + origin + ")->(" + target + ")";
  {
    // The braces close the transaction before the SMS question, so it is not held open while the
    // user decides.
    Marn_Generic::TransactionScope tx("mod_frmOS_Maintenance.OS_Alterar_Status()");
    store::write_status(sOser_Pkey, destination);
    record_order_note({sOser_Pkey, "Alteração de Status " + change,
                       "Status Origem: " + origin + " | Status Destino: " + target});
    maintenance_stock(sOser_Pkey, order, rules, change);
    tx.commit();
  }
  // The new status is already saved here, so declining the SMS does not undo it.
  OS_Enviar_SMS_Status(sOser_Pkey, destination);
}

}  // namespace mod_frmOS_Maintenance
