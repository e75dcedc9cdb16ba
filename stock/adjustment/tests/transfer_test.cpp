// The warehouse transfer: movement pairs under one key, approval requests numbered by the core
// and carrying their lot, the users and overdue requests that close a warehouse, the
// settlement of a request, the screen's checks, and two workstations posting at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "stock/adjustment/transfer_store.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/reservation/reservation.h"
#include "stock/screens/adjustment/frmTransferencia_Almox.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using transfer::Line;

// Exercises stock transfers from kMain to kOther, through post_transfer and settle_request and
// through the frmTransferencia_Almox screen. SetUp leaves 8 units of P1 at cost 3 in kMain, and
// line() and run() build the transfer input from there. A direct run moves stock at once as an
// exit and an entry; an approval run just records requests, and stock moves when one is accepted
// by settle_request. Tests judge the outcome by the balances, the Kardex rows and the request
// table.
class TransferTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    warehouse(kOther, "Filial");
    // TRE and TRS are flagged as transfer types and TRS may not take the origin below zero. TRN
    // allows negative stock but has no transfer flag, so tests name it explicitly.
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative, moty_transf_almx) VALUES"
        " ('01TRE', 'TRE', 'Entrada por transferência', 'E', 1, 0, 1),"
        " ('01TRS', 'TRS', 'Saída por transferência', 'S', 1, 0, 1),"
        " ('01TRN', 'TRN', 'Saída livre', 'S', 1, 1, 0);");
    product("P1");
    add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
    // Posts the opening stock last, because the movement needs the type 01TRE and the product
    // inserted above.
    receive(8, 3);
  }
  void receive(double qty, double cost) {
    StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2026, 3, 1, 10);
    m.sMovimentType = "01TRE";
    m.sProd_Pkey = "P1";
    m.dQtdeRef = qty;
    m.dCusto = vb::Currency::from_double(cost);
    m.sAlmx_Pkey = kMain;
    ASSERT_TRUE(Cls_Stock().Make_Moviment_New(m));
  }
  // Every line runs from kMain to kOther under document T1; tests vary the quantity and, for
  // approval requests, the lot.
  static Line line(double qty, const std::string& lot = "") {
    Line l;
    l.product = "P1";
    l.code = "P1";
    l.description = "Produto P1";
    l.lot = lot;
    l.quantity = qty;
    l.cost = 3;
    l.origin = kMain;
    l.origin_description = "Principal";
    l.destination = kOther;
    l.destination_description = "Filial";
    l.document = "T1";
    l.remark = "Reposição";
    return l;
  }
  // Fills the entry type, the exit type and the approval flag. The exit type decides whether the
  // origin may go negative.
  transfer::Run run(bool approval = false, const std::string& exit = "01TRS") {
    return {"01TRE", exit, approval};
  }

  ui_test::TestHost host;
};

// Posts three lines against partly reserved stock, then one more with an exit type that ignores
// the limit.
TEST_F(TransferTest, DirectPostingMovesEachLineAsAPairUnderOneKey) {
  std::string serial;
  ASSERT_TRUE(Stock_Reservations().Add_Lock("P1", 2, serial, "", "", "I1", "", kMain, ""));
  // Available 6 of a physical 8: the third line would take reserved stock and is skipped.
  const transfer::Result r = transfer::post_transfer({line(4), line(1), line(2)}, run());
  // The lines are taken in order against what the earlier ones left: 6 - 4 = 2, then 2 - 1 = 1,
  // and the third asks for 2 and is skipped. A skipped line does not stop the run or undo the
  // others.
  EXPECT_EQ(r.posted, 2);
  EXPECT_EQ(r.skipped, 1);
  // The first figure is what is free and the second what is reserved: 8 - 5 leaves 3 physical, of
  // which 2 are reserved.
  EXPECT_EQ(balance("P1", kMain), "1/2");
  EXPECT_EQ(balance("P1", kOther), "5/0");
  // Two keys over four rows: each posted line has its own key, shared by its exit and its entry.
  // The filter drops the opening receipt, which has no key.
  EXPECT_EQ(scalar("SELECT count(DISTINCT kard_transf_almx_chave) || ' ' || count(*) FROM Kardex"
                   " WHERE kard_transf_almx_chave IS NOT NULL"),
            "2 4");
  // The entry keeps the line's remark in front and appends the origin warehouse. Ordering by key
  // picks the entry of the first line.
  EXPECT_EQ(scalar("SELECT kard_memo FROM Kardex WHERE kard_almx_fkey = $1 AND kard_tipo = 'E'"
                   " ORDER BY kard_pkey LIMIT 1",
                   {db::Value(kOther)}),
            "Reposição [SISTEMA: TRANSFERÊNCIA ENTRE ALMOXARIFADOS. ORIGEM:Principal]");
  EXPECT_NE(r.protocol.find("PRODUTO: [P1] - [Produto P1]\r\nORIGEM: Principal\r\nDESTINO: "
                            "Filial\r\nQUANTIDADE: 4\r\n\r\n"),
            std::string::npos);
  // With an exit type that allows negative stock the origin may go below zero.
  EXPECT_EQ(transfer::post_transfer({line(5)}, run(false, "01TRN")).posted, 1);
  // Free stock goes from 1 to -4 while the reservation of 2 stays untouched.
  EXPECT_EQ(balance("P1", kMain), "-4/2");
}

// The exit type is valid but the entry type does not exist, so the transfer fails halfway through
// a pair. The exit must be rolled back with it.
TEST_F(TransferTest, ARefusedMovementLeavesNoExitWithoutItsEntry) {
  EXPECT_THROW(transfer::post_transfer({line(1), line(1)}, {"01NONE", "01TRS", false}),
               std::runtime_error);
  EXPECT_EQ(balance("P1", kMain), "8/0");
  // The one row left is the opening receipt from SetUp.
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex"), "1");
}

// Follows two approval requests from numbering to settlement, one accepted and one refused.
TEST_F(TransferTest, ApprovalRequestsShareTheFirstNumberKeepTheirLotAndAreSettledOnce) {
  // An earlier, settled request with id 56 makes the next id predictable: 57. Being settled, it
  // must not count as requested stock either.
  conn().execute(
      "INSERT INTO Solicitacao_Transferencia_Almoxarifado (stral_id, stral_documento,"
      " stral_data_baixa) VALUES (56, '0000000056', timestamp '2026-03-10 10:00')");
  const transfer::Result r =
      transfer::post_transfer({line(2, "LT1"), line(3)}, run(/*approval=*/true));
  // The document number is the id of the first line, padded to ten digits. The second line gets id
  // 58 but repeats document 57.
  EXPECT_EQ(r.document, "0000000057");
  EXPECT_EQ(balance("P1", kMain), "8/0");
  EXPECT_EQ(scalar("SELECT string_agg(stral_id || ' ' || stral_documento || ' ' ||"
                   " COALESCE(stral_lote_numero, '-'), ', ' ORDER BY stral_id) FROM"
                   " Solicitacao_Transferencia_Almoxarifado WHERE stral_id > 56"),
            "57 0000000057 LT1, 58 0000000057 -");
  // Both open requests count, 2 + 3 = 5, although the balance is still 8 because nothing has
  // moved.
  EXPECT_EQ(transfer::requested_out(conn(), "P1", kMain), 5);

  // Settles the second request first, which shows that requests of one document are settled
  // independently.
  EXPECT_TRUE(transfer::settle_request(58, /*accept=*/true, "Recebido"));
  EXPECT_FALSE(transfer::settle_request(58, true, ""));  // settled already: nothing twice
  EXPECT_TRUE(transfer::settle_request(57, /*accept=*/false, "Recusado"));
  // Just the accepted 3 units moved. The refused 2 stay in kMain and no longer count as requested.
  EXPECT_EQ(balance("P1", kMain), "5/0");
  EXPECT_EQ(balance("P1", kOther), "3/0");
  EXPECT_EQ(transfer::requested_out(conn(), "P1", kMain), 0);
  // The join finds the exit and entry of request 58 through the key stored on it; the refused
  // request contributes no movement.
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex k JOIN Solicitacao_Transferencia_Almoxarifado s"
                   " ON s.stral_chave_transferencia = k.kard_transf_almx_chave"),
            "2");
}

// Ten processes each file a document of two requests at the same moment, so numbers must be handed
// out without duplicates.
TEST_F(TransferTest, TenWorkstationsRequestingAtOnceNeverShareANumber) {
  const std::vector<int> outcomes = voq::test::run_as_processes(10, [&](int, const auto& together) {
    become_workstation();
    together();
    // Maps success to 0, so one comparison with ten zeros covers all processes. The requests add
    // up to 10 against 8 in stock, yet none may be skipped: filing a request here is not limited
    // by what the others asked for.
    return transfer::post_transfer({line(0.5), line(0.5)}, run(true)).posted == 2 ? 0 : 1;
  });
  EXPECT_EQ(outcomes, std::vector<int>(10, 0));
  // 10 documents of 2 lines give 20 distinct ids but 10 distinct document numbers.
  EXPECT_EQ(scalar("SELECT count(DISTINCT stral_id) || ' ' || count(DISTINCT stral_documento)"
                   " FROM Solicitacao_Transferencia_Almoxarifado"),
            "20 10");
}

// Covers the two conditions that close an origin: a user list that lacks the sender, and requests
// to that warehouse left open too long.
TEST_F(TransferTest, ListedUsersAndOverdueRequestsCloseTheOrigin) {
  // With no users listed for the warehouse, anyone may send from it. The first listed user turns
  // the list into a restriction, which shuts out 0000000007 below.
  EXPECT_TRUE(transfer::user_may_send(conn(), kMain, "0000000007"));
  conn().execute("INSERT INTO Almoxarifados_Transferencia_Usuario VALUES ($1, '0000000009')",
                 {db::Value(kMain)});
  EXPECT_FALSE(transfer::user_may_send(conn(), kMain, "0000000007"));
  EXPECT_TRUE(transfer::user_may_send(conn(), kMain, "0000000009"));

  // Pins the time on both connections, since the rows are written through one and the overdue
  // count is read through the other.
  voq::test::ClockPin clock(vb::DateTime::from_parts(2026, 3, 10, 15),
                            {&conn(), &Session().Connection()});
  // The limit of 3 days counts by date, not by hours: on 10 March, 6 March 23:59 is overdue, while
  // 7 March 00:00, 87 hours earlier, is not. The request of 1 March is older but settled, so it
  // does not count.
  const struct {
    vb::DateTime issued;
    bool settled;
    long overdue;
  } cases[] = {{vb::DateTime::from_parts(2026, 3, 6, 23, 59), false, 1},
               {vb::DateTime::from_parts(2026, 3, 7, 0, 0), false, 0},
               {vb::DateTime::from_parts(2026, 3, 1), true, 0}};
  for (const auto& c : cases) {
    conn().execute("DELETE FROM Solicitacao_Transferencia_Almoxarifado");
    // kMain is the destination here: what closes a warehouse is requests waiting to be received by
    // it. A settled case reuses the issue time as its settlement date.
    conn().execute(
        "INSERT INTO Solicitacao_Transferencia_Almoxarifado (stral_id, stral_destino_almx_fkey,"
        " stral_data_emissao, stral_data_baixa) VALUES (1, $1, $2::timestamp, CASE WHEN $3::boolean"
        " THEN $2::timestamp END)",
        {db::Value(kMain), db::Value(c.issued), db::Value(c.settled)});
    EXPECT_EQ(transfer::overdue_requests(Session().Connection(), kMain, 3), c.overdue)
        << c.issued.to_sql_text();
  }
}

// Tries the refused lines first, then adds a good one and posts the list directly.
TEST_F(TransferTest, ScreenRefusesBadLinesAndPostsTheList) {
  grant_form_rights(
      {.menu = "MNU_ESTOQUE_TRANSF_ALMX", .form = "frmTransferencia_Almox", .user = "0000000007"});
  frmTransferencia_Almox form;
  form.Show();
  EXPECT_EQ(ui::selected_key(form.cboEntrada), "01TRE");
  EXPECT_EQ(ui::selected_key(form.cboSaida), "01TRS");
  form.perProduct.SetCode("P1");
  form.perProduct.RaiseLookup(ui::kLookupCode);
  const struct {
    std::string destination, qty, message;
  } refused[] = {{kMain, "1", "Os Almoxarifados de Origem e Destino não podem ser iguais."},
                 {kOther, "0", "O Saldo especificado para transferência é inválido."},
                 {kOther, "-2", "O Saldo especificado para transferência é inválido."}};
  // Index 0 is the origin and index 1 the destination. Choosing the origin also shows the average
  // cost there, 3 from the opening receipt.
  form.cboAlmoxarifados[0].SetListIndex(ui::find_key(form.cboAlmoxarifados[0], kMain));
  EXPECT_EQ(form.panCusto_Medio.Caption(), "3,0000");
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    form.cboAlmoxarifados[1].SetListIndex(ui::find_key(form.cboAlmoxarifados[1], c.destination));
    form.txtQtde.SetText(c.qty);
    host.answer(c.message, ui::vbOK);
    // The product stays selected after a refusal, so the loop can go on to the next bad value
    // without another lookup.
    EXPECT_FALSE(form.Adicionar_Produto());
  }
  form.txtQtde.SetText("2,5");
  EXPECT_TRUE(form.Adicionar_Produto());
  // A successful add clears the product, ready for the next line.
  EXPECT_EQ(form.sProd_Pkey(), "");
  host.answer("Confirma a transferência entre almoxarifados?", ui::vbYes);
  // This text is shown even though no line was skipped here; the warning about negative stock is
  // part of the fixed message.
  host.answer(
      "Transferência realizada com sucesso! ATENÇÃO: Produtos cuja saída geraria saldo físico "
      "negativo no almoxarifado de origem NÃO foram movimentados.",
      ui::vbOK);
  form.cmdAtualizar.user_click();
  EXPECT_EQ(balance("P1", kOther), "2.5/0");
  // Posting empties the list, so the Unload that follows has no changes to ask about.
  EXPECT_EQ(form.rptEstoque.Records().Count(), 0);
  form.Unload();
}

// With approval switched on, posting must file the request and open its printed form without a
// further step.
TEST_F(TransferTest, AnApprovalPostingPrintsItsRequestAtOnce) {
  grant_form_rights(
      {.menu = "MNU_ESTOQUE_TRANSF_ALMX", .form = "frmTransferencia_Almox", .user = "0000000007"});
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("stock/reports") + "/")});
  // Delete and insert rather than update, so the setting ends up as 1 whether or not the row was
  // there before.
  conn().execute_script(
      "DELETE FROM VOQ_Setting WHERE sett_pkey = 'STOCK_ALMX_APROVACAO';"
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('STOCK_ALMX_APROVACAO', '1')");
  frmTransferencia_Almox form;
  form.Show();
  form.perProduct.SetCode("P1");
  form.perProduct.RaiseLookup(ui::kLookupCode);
  form.cboAlmoxarifados[0].SetListIndex(ui::find_key(form.cboAlmoxarifados[0], kMain));
  form.cboAlmoxarifados[1].SetListIndex(ui::find_key(form.cboAlmoxarifados[1], kOther));
  form.txtQtde.SetText("2");
  ASSERT_TRUE(form.Adicionar_Produto());
  host.answer("Confirma a transferência entre almoxarifados?", ui::vbYes);
  host.answer(ui::vbOK);
  form.cmdAtualizar.user_click();
  const std::string document =
      scalar("SELECT stral_documento FROM Solicitacao_Transferencia_Almoxarifado");
  ASSERT_FALSE(document.empty());
  frmPreview_Crystal* preview = nullptr;
  // The preview is found by its type among the open forms; the caption is checked separately
  // afterwards.
  for (ui::Form* f : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(f); p && p->Visible()) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "Solicitação de Transferência - PREVIEW");
  ASSERT_TRUE(preview->pages());
  // Joins the text runs of the pages with a bar after each one. Searching for "|Filial|" then
  // matches a whole run and not part of a longer text.
  std::string texts;
  for (const reports::Page& page : preview->pages()->pages)
    for (const reports::PageItem& item : page.items)
      if (const auto* run = std::get_if<reports::TextRun>(&item)) texts += run->text + "|";
  EXPECT_NE(texts.find("Solicitação Nº: " + document + "|"), std::string::npos) << texts;
  EXPECT_NE(texts.find("|Filial|"), std::string::npos) << texts;
  preview->Unload();
  form.Unload();
}

// Imports a fixed-width file: the code fills the first 30 characters and the quantity the next 5,
// with a comma as decimal sign.
TEST_F(TransferTest, ACollectorFileFillsTheListBetweenTheChosenWarehouses) {
  product("P2");
  frmTransferencia_Almox form;
  form.Show();
  // The process id in the name keeps test processes running side by side from overwriting each
  // other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("coletor_" + std::to_string(::getpid()) + ".txt");
  const std::string pad(28, ' ');
  // Binary mode keeps the line ends exactly as written. XX is not a registered product, so it is
  // left out and counted in the closing message: 3 read, 1 not found.
  std::ofstream(file, std::ios::binary)
      << "P1" << pad << "    2\r\nXX" << pad << "    1\r\nP2" << pad << "  1,5\r\n";
  // The returned handler runs later, when the dialog opens, so it holds its own copy of the
  // warehouse key.
  auto choose = [](const std::string& warehouse) {
    return [warehouse](frmGeneric_Combo& d) {
      d.cboGeneric.SetListIndex(ui::find_key(d.cboGeneric, warehouse));
      d.cmdOk.user_click();
    };
  };
  // Two dialogs of the same type open in turn, the origin first and the destination second; the
  // queue order has to match.
  host.on_modal<frmGeneric_Combo>(choose(kMain));
  host.on_modal<frmGeneric_Combo>(choose(kOther));
  host.answer(
      "Importação efetuada com ressalvas!\r\n\r\nDo total de 3 produtos, 1 não foram "
      "localizados no sistema e não foram importados.",
      ui::vbOK);
  form.Import_Collector_Text(file.string(), 1);
  std::filesystem::remove(file);
  ASSERT_EQ(form.rptEstoque.Records().Count(), 2);
  const ui::ReportRecord& first = form.rptEstoque.Records().Record(0);
  EXPECT_EQ(first.Item(frmTransferencia_Almox::kOriginKey).Value().text_or_empty(), kMain);
  EXPECT_EQ(first.Item(frmTransferencia_Almox::kDestinationKey).Value().text_or_empty(), kOther);
  EXPECT_EQ(first.Item(frmTransferencia_Almox::kQty).Value().to_double(), 2);
  EXPECT_EQ(
      form.rptEstoque.Records().Record(1).Item(frmTransferencia_Almox::kQty).Value().to_double(),
      1.5);
  EXPECT_TRUE(form.rptEstoque.Visible());
  // The imported rows were never posted, so closing the form asks whether to discard them.
  host.answer("Descartar Alterações", ui::vbYes);
  form.Unload();
}

// Runs the menu entry for a CSV list twice, with a good file and with one whose second line lacks
// a field.
TEST_F(TransferTest, TheCsvEntryReadsTheListFileAndRefusesAShortLine) {
  product("P2");
  frmTransferencia_Almox form;
  form.Show();
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("lista_" + std::to_string(::getpid()) + ".csv");
  auto choose = [](const std::string& warehouse) {
    return [warehouse](frmGeneric_Combo& d) {
      d.cboGeneric.SetListIndex(ui::find_key(d.cboGeneric, warehouse));
      d.cmdOk.user_click();
    };
  };
  struct Case {
    const char* content;
    const char* message;
    int rows;
  };
  // Fields are code, cost and quantity. The short line is reported by number and the rows before
  // it stay, so the bad file leaves 1 row. That count also shows that an import starts from an
  // empty list: after the first file's 2 rows, adding on would give 3.
  const Case cases[] = {
      {"P1;9;2\r\nP2;0;1,5\r\n", "Importação efetuada com sucesso!", 2},
      {"P1;9;2\r\nP2;1\r\n",
       "Ocorreram erros durante tentativa de importação!\r\n\r\nLinha 2: a linha deve conter os "
       "campos Código, Custo e Quantidade.",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // import opens it. Each case overwrites the previous content.
    std::ofstream(file, std::ios::binary) << c.content;
    host.answer_file(file.string());
    host.answer(ui::vbYes);  // the confirmation naming the file
    host.on_modal<frmGeneric_Combo>(choose(kMain));
    host.on_modal<frmGeneric_Combo>(choose(kOther));
    host.answer(c.message, ui::vbOK);
    // The menu choice is queued before the click, because the button opens the menu and the whole
    // import runs inside that click.
    host.choose_menu("mnuImportar_CSV");
    form.cmdImportar.user_click();
    EXPECT_EQ(form.rptEstoque.Records().Count(), c.rows);
  }
  std::filesystem::remove(file);
  // P1;9;2 gives 2, so the quantity comes from the third field and not from the cost of 9.
  EXPECT_EQ(
      form.rptEstoque.Records().Record(0).Item(frmTransferencia_Almox::kQty).Value().to_double(),
      2);
  // Emptying the list first avoids the discard question, for which no answer is queued here.
  form.rptEstoque.Records().DeleteAll();
  form.Unload();
}

}  // namespace
}  // namespace stock::test
