// The workbench's cancellations: an order's release withdrawn, a release request returned to
// pending with its justification, an invoice cancelled in the system or handed to the NF-e
// cancellation, an NF-e found by its access key, and the credit discount. Every refusal and
// every abandoned step leaves the data as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/connector_standin.h"
#include "invoicing/screens/workbench/dialogs/workbench_cancel_commands.h"
#include "invoicing/tests/workbench_dialogs_fixture.h"

namespace invoicing::test {
namespace {

using namespace invoicing::workbench;

// Calls the cancel commands directly, without the workbench form. Each command receives a
// CancelContext whose callbacks append to the string calls, so a test can check what was asked of
// the workbench and in which order. Message boxes and typed input are queued on the host before
// the command runs, and the data is read back as short texts by doc_state and request_state. The
// NF-e cancellation dialog is a callback as well, and authority_registers decides whether it
// records a cancellation event or acts like a user who gives up.
constexpr const char* kAccessKey = "35240112345678000190550010000001231000001234";

// GoogleTest builds a new fixture for each test, so calls starts empty and authority_registers
// false every time; within one test calls keeps growing until it is cleared.
class CancelCommandsTest : public WorkbenchDialogsTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  // A context that records what the commands asked of the workbench.
  CancelContext context(const std::string& invoice_key = "", const std::string& request = "") {
    CancelContext c;
    c.invoice_key = invoice_key;
    c.request_id = request;
    // The callbacks capture this, so a context must not outlive the fixture, and every context
    // made in a test writes to the same calls.
    c.remove_selected_row = [this] { calls += "remove;"; };
    c.load_orders = [this](const std::string& order) { calls += "orders(" + order + ");"; };
    c.show_orders_page = [this] { calls += "page0;"; };
    c.reload_requests = [this] { calls += "requests;"; };
    c.refresh_invoices = [this] { calls += "refresh;"; };
    // Only the event row is written here. The document itself is not touched, so a later change in
    // its status or protocol comes from the command that reads the event.
    c.nfe_cancellation_dialog = [this](const std::string& key) {
      calls += "nfe(" + key + ");";
      if (authority_registers) {
        conn().execute(
            "INSERT INTO Fiscal_Document_Out_Events (fdov_fiou_fkey, fdov_tpEvento, fdov_cStat,"
            " fdov_nProt, fdov_dhRegEvento, fdov_nSeqEvento) VALUES ($1, '110111', '135',"
            " '135240000009999', '2024-03-06 10:00', 1)",
            {db::Value(key)});
      }
    };
    // credit_dialog stays unset, which the credit test relies on to get the not-available notice.
    return c;
  }
  // An order of 10 × P1 invoiced into a document of series 1 (NF-e model, no protocol yet).
  std::string invoiced(std::string& order) {
    order = released_order({{"P1", 10}});
    std::string doc;
    // EXPECT and not ASSERT, because the fatal macros compile only in functions that return void.
    EXPECT_TRUE(invoice({order}, doc));
    return doc;
  }
  // Gives status, whether a cancellation request date is set, the cancellation protocol, and how
  // many items still point to a stock movement. "6|false||1" is thus status 6, no date, no
  // protocol and one item with its movement. The protocol needs COALESCE because one NULL would
  // turn the whole text into NULL.
  std::string doc_state(const std::string& doc) {
    return scalar(
        "SELECT fiou_stat || '|' || (fiou_nfe_ped_canc_date IS NOT NULL) || '|' ||"
        " COALESCE(fiou_nfe_canc_protocolo, '') || '|' || (SELECT count(*) FROM"
        " Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1 AND fiot_kard_fkey IS NOT NULL)"
        " FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
        {db::Value(doc)});
  }
  // Gives the situation and the number of log rows: "2|0" is a request left alone, "0|1" one
  // returned to pending with a single log entry.
  std::string request_state(int id) {
    return scalar(
        "SELECT solbp_situacao || '|' || (SELECT count(*) FROM Solicitacao_Liberacao_Log"
        " WHERE sollg_solbp_id = $1) FROM Solicitacao_Liberacao WHERE solbp_id = $1",
        {db::Value(id)});
  }
  // Registers the answer to the memo before the command opens it; nullopt presses Cancel, while a
  // text, even a blank one, is typed and saved.
  void justify(std::optional<std::string> text) {
    // The text is captured by value because the handler runs after justify has returned.
    host.on_modal<frmMemo>([text](frmMemo& m) {
      EXPECT_EQ(m.Caption(), kRequestCancelCaption);
      if (!text) {
        m.cmdCancel.user_click();
        return;
      }
      m.txtMemo.SetText(*text);
      m.cmdSave.user_click();
    });
  }
  std::string calls;
  bool authority_registers = false;
};

TEST_F(CancelCommandsTest, WithdrawingAReleaseZeroesItAndShowsTheOrderAwaitingRelease) {
  const std::string order = released_order({{"P1", 4}, {"P2", 2}});
  host.answer(kConfirmReleaseCancel, ui::vbNo);
  Cancelar_Liberacao(context(order));
  EXPECT_EQ(calls, "");
  // 4 + 2 = 6: answering No left both items released.
  EXPECT_EQ(number("SELECT SUM(seli_qty_faturar) FROM Sell_Order_Iten"), "6");

  host.answer(kConfirmReleaseCancel, ui::vbYes);
  Cancelar_Liberacao(context(order));
  EXPECT_EQ(number("SELECT SUM(seli_qty_faturar) FROM Sell_Order_Iten"), "0");
  // The order counts: the row leaves the grid, the orders are loaded for this one, and only then
  // is their page shown.
  EXPECT_EQ(calls, "remove;orders(" + order + ");page0;");

  calls.clear();
  Cancelar_Liberacao(context(""));  // no chosen row: nothing is asked
  EXPECT_EQ(calls, "");
}

TEST_F(CancelCommandsTest, ARequestReturnsToPendingOnlyWithAJustificationAndWhileApproved) {
  request(5, 2);
  request(6, 4);
  // The approved case must come last. It moves request 5 from 2 to 0, and the two refusals before
  // it need that request still at 2.
  struct Case {
    const char* trace;
    int id;
    std::optional<std::string> justification;
    const char* refusal;
    const char* state;
  } cases[] = {
      {"memo cancelled", 5, std::nullopt, kJustificationRequired, "2|0"},
      {"only blanks", 5, "   \r\n ", kJustificationRequired, "2|0"},
      {"already released", 6, "cliente desistiu", kRequestNoLongerApproved, "4|0"},
      {"approved", 5, "  cliente desistiu ", nullptr, "0|1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    calls.clear();
    host.answer(kConfirmRequestPending, ui::vbYes);
    justify(c.justification);
    // A null refusal means that no message is expected after the memo.
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    Cancelar_Liberacao_Solicitacao(context("", std::to_string(c.id)));
    EXPECT_EQ(request_state(c.id), c.state);
  }
  // calls is cleared at the start of each pass, so this speaks of the approved request alone.
  EXPECT_EQ(calls, "requests;");
  // The log keeps the justification without its surrounding blanks, under the key of the session's
  // user.
  EXPECT_EQ(scalar("SELECT sollg_situacao || '|' || sollg_cuse_fkey || '|' || sollg_observacoes ||"
                   " '|' || (sollg_data IS NOT NULL) FROM Solicitacao_Liberacao_Log"),
            "0|" + Session().UserKey + "|cliente desistiu|true");
}

TEST_F(CancelCommandsTest, AnInvoiceFromTheGridIsCancelledInTheSystemAndItsOrderReturns) {
  std::string order;
  const std::string doc = invoiced(order);
  host.answer(kConfirmInvoiceCancel, ui::vbNo);
  // The last argument says that the document comes from the grid, and with it true the command
  // asks for confirmation first.
  Cancelar_NF(context(doc), "", true);
  EXPECT_EQ(doc_state(doc).substr(0, 1), "2");

  host.answer(kConfirmInvoiceCancel, ui::vbYes);
  host.answer(kInvoiceCancelled, ui::vbOK);
  Cancelar_NF(context(doc), "", true);
  // The cancelled item still points to its stock movement; the manual cancellation test below sees
  // that link go.
  EXPECT_EQ(doc_state(doc), "6|false||1");
  // calls was not cleared after the No, so this also shows that the refused attempt asked nothing
  // of the workbench.
  EXPECT_EQ(calls, "remove;orders(" + order + ");");
}

TEST_F(CancelCommandsTest, TheRoadFollowsTheProtocolsAndTheTransmitterNotTheRowKind) {
  // An authorisation protocol without a cancellation one leads to the authority; the other
  // combinations are settled in the system. The denial protocol and the missing protocol bring a
  // message only with UniNFE: the last case has the same denial as the third but gets no notice.
  struct Case {
    const char* trace;
    bool uninfe;
    const char *auth, *cancel, *denial;
    std::vector<std::pair<const char*, int>> answers;
    const char* calls;
    const char* status;
  } cases[] = {
      {"authorised: to the authority", false, "P1", "", "", {}, "nfe(D);refresh;", "4"},
      {"cancelled at the authority: in the system",
       false,
       "P1",
       "C1",
       "",
       {{kInvoiceCancelled, ui::vbOK}},
       "orders();",
       "6"},
      {"denied, UniNFE: told, then in the system",
       true,
       "",
       "",
       "D1",
       {{kDeniedNotice, ui::vbOK}, {kInvoiceCancelled, ui::vbOK}},
       "orders();",
       "6"},
      {"no protocol, UniNFE: warned, and No keeps it",
       true,
       "",
       "",
       "",
       {{kNoProtocolWarning, ui::vbNo}},
       "",
       "4"},
      {"no protocol, other transmitter: no warning",
       false,
       "",
       "",
       "D1",
       {{kInvoiceCancelled, ui::vbOK}},
       "orders();",
       "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    // Every pass inserts D again, so the previous one is removed first, its extension row before
    // the document.
    conn().execute("DELETE FROM Fiscal_Document_Out_ex");
    conn().execute("DELETE FROM Fiscal_Document_Out");
    // The two texts are spliced into the column list and the value list of the insert, so they
    // must match in number and order and start with a comma. NULLIF turns an empty protocol of the
    // case into NULL.
    document("D", "4", "1", ", fiou_nfe_protocolo, fiou_nfe_canc_protocolo",
             ", NULLIF('" + std::string(c.auth) + "', ''), NULLIF('" + c.cancel + "', '')");
    conn().execute("UPDATE Fiscal_Document_Out_ex SET fiex_nfe_protocolo_denegacao = $1",
                   {db::Value(c.denial)});
    conn().execute("UPDATE Fiscal_Document_Out SET fiou_moty_fkey = 'VENDA'");
    for (const auto& [text, button] : c.answers) host.answer(text, button);
    calls.clear();
    CancelContext ctx = context();
    ctx.uninfe = c.uninfe;
    // The key travels as the second argument and the row kind is false, so no confirmation is
    // queued and no row removal is expected.
    Cancelar_NF(ctx, "D", false);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(scalar("SELECT fiou_stat FROM Fiscal_Document_Out"), c.status);
  }
}

// A document sent and not answered is asked for at the authority first: authorised there, it
// goes to the cancellation event; unknown there (217), it is cancelled in the system; still
// without an answer, nothing is cancelled.
TEST_F(CancelCommandsTest, ASentDocumentWithoutAnswerIsAskedForBeforeItIsCancelled) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pendente_" + std::to_string(::getpid()));
  Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", folder.string(), "", "NFe", "", "01001");
  struct Case {
    const char* situation_answer;  // COMPANION_SIM_SIT
    std::vector<std::pair<std::string, int>> answers;
    const char* calls;
    const char* status;
  } cases[] = {
      {"100", {}, "nfe(D);refresh;", "4"},
      {"217", {{kInvoiceCancelled, ui::vbOK}}, "orders();", "6"},
      {"erro",
       {{std::string(kPendingAnswer) + "\n\nFalha simulada na consulta da situação", 1}},
       "",
       "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation_answer);
    ::setenv("COMPANION_SIM_SIT", c.situation_answer, 1);
    conn().execute("DELETE FROM Fiscal_Document_Out_ex");
    conn().execute("DELETE FROM Fiscal_Document_Out");
    // An access key and a batch number without any protocol are what make D a document sent and
    // not yet answered.
    document("D", "4", "1", ", fiou_nfe_chave_acesso, fiou_nfe_lote_numero, fiou_date",
             ", '" + std::string(kAccessKey) + "', '123', '2024-01-10'");
    conn().execute("UPDATE Fiscal_Document_Out SET fiou_moty_fkey = 'VENDA'");
    for (const auto& [text, button] : c.answers) host.answer(text, button);
    calls.clear();
    Cancelar_NF(context(), "D", false);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(scalar("SELECT fiou_stat FROM Fiscal_Document_Out"), c.status);
  }
  ::unsetenv("COMPANION_SIM_SIT");
  // A failed EXPECT does not leave the test, so the folder is removed even after a case that went
  // wrong.
  std::filesystem::remove_all(folder);
}

TEST_F(CancelCommandsTest, AnAccessKeyMustHold44DigitsAndNameADocumentNotYetCancelled) {
  // D already carries a cancellation protocol, so finding it ends in the already-cancelled notice
  // and not in a cancellation.
  document("D", "6", "1", ", fiou_nfe_chave_acesso, fiou_nfe_canc_protocolo",
           ", '" + std::string(kAccessKey) + "', '135240000001111'");
  // Blanks are dropped before the digits are counted, so the grouped keys pass as 44. The one
  // ending in 1235 differs from D's in its last digit: well formed, hence not found rather than
  // invalid. The text with quotes and letters gets the invalid notice, not the not-found one.
  struct Case {
    std::optional<std::string> typed;
    const char* notice;
  } cases[] = {
      {std::nullopt, kAccessKeyInvalid},
      {std::string(kAccessKey).substr(1), kAccessKeyInvalid},  // 43 digits
      {std::string(kAccessKey) + "1", kAccessKeyInvalid},      // 45
      {"3524 0112 3456 7800 0190 5500 1000 0001 2310 0000 1235", kAccessKeyNotFound},
      {"' OR 1=1 --" + std::string(kAccessKey).substr(0, 40), kAccessKeyInvalid},
      {"  3524 0112 3456 7800 0190 5500 1000 0001 2310 0000 1234 ", kAlreadyCancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("<cancel>"));
    // nullopt plays the user who cancels the input box, which is answered like a malformed key.
    host.answer_input(c.typed);
    host.answer(c.notice, ui::vbOK);
    Cancelar_NFe_Manual(context());
    EXPECT_EQ(host.dialogs().back().instruction, kManualCancel);
  }
  EXPECT_EQ(scalar("SELECT fiou_stat FROM Fiscal_Document_Out"), "6");
  EXPECT_EQ(calls, "");
}

// A document cancelled only in the system whose NF-e the authority had authorised: it is put
// back to issued only when the authority registers the cancellation.
TEST_F(CancelCommandsTest, AManualCancellationChangesNothingUntilTheAuthorityAcceptsIt) {
  std::string order;
  const std::string doc = invoiced(order);
  host.answer(kInvoiceCancelled, ui::vbOK);
  Cancelar_NF(context(), doc, false);  // cancelled in the system first
  // The protocol is added only now. Had it been there before, Cancelar_NF would have gone to the
  // authority instead of cancelling in the system.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = '135240000000001',"
      " fiou_nfe_chave_acesso = $2 WHERE fiou_pkey = $1",
      {db::Value(doc), db::Value(kAccessKey)});
  // Taken after the first cancellation, when stock and titles have already come back, so a second
  // return would show as a difference.
  const std::string stock = footprint();
  EXPECT_EQ(doc_state(doc), "6|false||1");

  calls.clear();
  host.answer_input(kAccessKey);
  Cancelar_NFe_Manual(context());  // the user gives up in the cancellation dialog
  EXPECT_EQ(calls, "nfe(" + doc + ");refresh;");
  EXPECT_EQ(doc_state(doc), "6|false||1");

  authority_registers = true;
  host.answer_input(kAccessKey);
  Cancelar_NFe_Manual(context());
  // The date and the protocol come from the registered event, and the item no longer points to a
  // stock movement.
  EXPECT_EQ(doc_state(doc), "6|true|135240000009999|0");
  EXPECT_EQ(footprint(), stock);  // its stock and titles came back once only
}

TEST_F(CancelCommandsTest, AManualCancellationInTheSystemThatIsRefusedLeavesTheDocumentCancelled) {
  // Status 6 with neither protocol: together with UniNFE this leads to the no-protocol warning,
  // which is answered No.
  document("D", "6", "1", ", fiou_nfe_chave_acesso", ", '" + std::string(kAccessKey) + "'");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_kard_fkey)"
      " VALUES ('I1', 'D', '77')");
  CancelContext ctx = context();
  ctx.uninfe = true;
  host.answer_input(kAccessKey);
  host.answer(kNoProtocolWarning, ui::vbNo);
  Cancelar_NFe_Manual(ctx);
  // Whatever the command does to the status on its way, the No must leave 6 and the item's
  // movement in place.
  EXPECT_EQ(doc_state("D"), "6|false||1");
}

TEST_F(CancelCommandsTest, TheCreditDiscountOpensForTheChosenDocumentWhenThereIsOne) {
  // D9 is a chosen document, so the notice comes from the missing credit_dialog and not from the
  // key.
  host.answer(kCreditNotAvailable, ui::vbOK);
  Credito(context("D9"));
  // A starting value no key would have, to tell a dialog that never opened from one opened with an
  // empty key.
  std::string opened = "<none>";
  CancelContext ctx = context();
  ctx.credit_dialog = [&opened](const std::string& key) { opened = key; };
  Credito(ctx);
  EXPECT_EQ(opened, "");  // no chosen row: opened with an empty key
}

}  // namespace
}  // namespace invoicing::test
