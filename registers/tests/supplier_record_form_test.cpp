// The supplier record through the headless Host on the real database: opening, loading,
// saving with sequential and typed codes, a failing save, the checks' refusal and deletion.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "registers/screens/supplier/supplier_commands.h"
#include "registers/supplier/Cls_Distributor.h"
#include "registers/supplier/supplier_browser_hooks.h"
#include "registers/supplier/supplier_store.h"
#include "registers/tests/supplier_record_fixture.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "shell/commands/command_registry.h"

namespace {

using registers::frmDistributor;
using supplier_record_test::SupplierRecordTest;

// Drives the supplier form by setting controls and clicking buttons, then reads the result from
// the form's own state and, through scalar(), from the tables. The dialogs a step will raise are
// answered in advance: host.answer and host.on_modal are called before the click, in the order the
// dialogs appear. Rows are placed with add_supplier before the form loads or numbers anything, and
// a supplier's key is the company "01" followed by its code. The last test leaves the form out and
// writes through the store from two connections, because it is about transactions and not
// controls.
TEST_F(SupplierRecordTest, OpensEmptyAtABrazilianBranchWithOnlyNewAvailable) {
  auto f = open();
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeEmpty);
  EXPECT_TRUE(f->optPessoa_Fisica.Value());
  EXPECT_EQ(f->txtDocu_01.Text(), "___.___.___-__");
  // The 29 entries are a blank at 0, the 27 Brazilian federative units at 1 to 27 and the entry
  // for abroad at 28. Other tests select by these positions (26 for SP, 28 for abroad), so a
  // change to the list's order breaks them too.
  EXPECT_EQ(f->cboUF.ListCount(), 29);
  EXPECT_EQ(f->cboUF.List(28), "EX - Exterior");
  EXPECT_EQ(f->cboSituacao.Text(), "Ativo");
  EXPECT_EQ(f->cboCriticidade.Text(), "<INDEFINIDO>");
  // The position in this list equals the number in the entry's text, with 0 for the undefined one.
  // Loading relies on the same match: a stored criticality of 2 is later expected at ListIndex 2.
  EXPECT_EQ(f->cboCriticidade.List(1), "1 - ALTA");
  EXPECT_TRUE(f->cmdNovo.Enabled());
  for (ui::CommandButton* b : {&f->cmdEditar, &f->cmdSalvar, &f->cmdExcluir, &f->cmdDesfazer})
    EXPECT_FALSE(b->Enabled()) << b->Name();
  EXPECT_TRUE(f->txtDescricao.Locked());
  // The code box stays open while the other fields are locked, because with no record shown it
  // serves to type a code and look a supplier up.
  EXPECT_FALSE(f->txtCodigo.Locked());

  f->cboUF.SetListIndex(28);  // abroad: no mask, the country is the user's to choose
  EXPECT_EQ(f->lblDocu_01.Caption(), "DOC 1");
  EXPECT_EQ(f->txtDocu_01.Mask(), "");
  EXPECT_EQ(f->txtPais.Text(), "");
  EXPECT_TRUE(f->txtPais.Enabled());
}

TEST_F(SupplierRecordTest, OpensAtABranchAbroadWithoutMasksAndWithItsCountryAndStates) {
  // The branch's country has to change before open(), since the masks, the country and the list of
  // states are already expected to follow it when the form appears.
  conn().execute("UPDATE site SET site_coun = 'Portugal' WHERE site_code = '001'");
  // The two rows differ in their country key. Only Lisboa may reach the list, so the São Paulo row
  // shows that states are filtered by the branch's country.
  conn().execute(
      "INSERT INTO State_Province (stap_ibge_code, stap_alia, stap_desc, stap_coun_fkey) VALUES"
      " ('T1', 'LX', 'Lisboa', '01351'), ('T2', 'SP', 'São Paulo', '01001')");
  auto f = open();
  EXPECT_EQ(f->txtCEP.Mask(), "");
  EXPECT_EQ(f->txtDocu_01.Mask(), "");
  EXPECT_EQ(f->txtPais.Text(), "PORTUGAL");
  std::vector<std::string> states;
  for (int i = 0; i < f->cboUF.ListCount(); ++i) states.push_back(f->cboUF.List(i));
  // Comparing the whole list also proves that no Brazilian unit is left in it and that the blank
  // and the entry for abroad are there at any branch.
  EXPECT_EQ(states, (std::vector<std::string>{"", "LX - Lisboa", "EX - Exterior"}));
  f->VoqNew();
  f->optPessoa_Juridica.SetValue(true);
  EXPECT_FALSE(f->cmdConsultar_CNPJ.Enabled());  // never at a branch abroad
  // With no mask the punctuation stays as typed until the person type changes; the switch then
  // leaves only the digits, "12.345-6" becoming "123456".
  f->txtDocu_01.SetText("12.345-6");
  f->optPessoa_Fisica.SetValue(true);
  EXPECT_EQ(f->txtDocu_01.Text(), "123456");
  host.answer(ui::vbYes);  // closing while creating
  f->user_close();
}

TEST_F(SupplierRecordTest, SequentialCodeIsTheHighestAllDigitCodePlusOne) {
  // add_supplier stores the code exactly as given, so the zeros are added here. The buffer of 8
  // holds the six digits and the terminator. The highest code is "000041", which makes 000042 the
  // next.
  for (int i = 1; i <= 41; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%06d", i);
    add_supplier(code, "Fornecedor " + std::to_string(i));
  }
  // A code with a comma or letters takes no part and no longer blocks the sequence.
  add_supplier("1,5", "Vírgula");
  // Compared as text, "1,5" and "ABC" would both rank above "000041", so a plain maximum over the
  // column would pick one of them instead of the highest number.
  add_supplier("ABC", "Letras");
  auto f = open();
  fill_new(*f, "Metalúrgica Nova");
  host.answer("O fornecedor foi salvo no sistema com sucesso.", ui::vbOK);
  save_ok(*f);
  EXPECT_EQ(f->DistKey(), "01000042");
  EXPECT_EQ(f->txtCodigo.Text(), "000042");
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeViewing);
  EXPECT_EQ(f->panUsuario_Atualizacao.Caption(), "Ana Souza");
  // In SQL a null operand makes the whole concatenation null, so this one comparison also proves
  // that all four columns were filled. The status "2" is what the first entry of cboSituacao,
  // chosen by fill_new, is stored as.
  EXPECT_EQ(scalar("SELECT dist_status || '/' || dist_cuse_fkey || '/' || dist_acum_buy::int ||"
                   " '/' || (dist_regi_date IS NOT NULL)::text FROM Distributor"
                   " WHERE dist_pkey = '01000042'"),
            "2/0000000001/0/true");
}

TEST_F(SupplierRecordTest, TypedCodeIsStoredFilledAndCheckedAsStored) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // Codes shorter than six characters get zeros on the left, letters included: "A7X" becomes
  // "000A7X". The seven characters of "ABCDEFG" are already past that width and are stored
  // unchanged.
  for (const Case& c : {Case{"12", "000012"}, Case{"A7X", "000A7X"}, Case{"ABCDEFG", "ABCDEFG"}}) {
    SCOPED_TRACE(c.typed);
    auto f = open();
    fill_new(*f, std::string("Typed ") + c.typed);
    f->optCodigo_Manual.SetValue(true);
    f->txtCodigo.SetText(c.typed);
    host.answer("O fornecedor foi salvo no sistema com sucesso.", ui::vbOK);
    save_ok(*f);
    EXPECT_EQ(f->DistKey(), std::string("01") + c.stored);
  }
  // "12" again is the stored "000012": refused before anything is written.
  auto f = open();
  fill_new(*f, "Repetido");
  f->optCodigo_Manual.SetValue(true);
  f->txtCodigo.SetText("12");
  // save() is used here instead of save_ok() because the refusal opens the pending-items dialog,
  // whose rows it collects before closing it.
  const auto rows = save(*f);
  ASSERT_EQ(rows.size(), 1u);
  // The name in the message is that of the supplier stored in the first round of the loop, which
  // shows that "12" was compared as "000012". The row holds other cells joined with "|", hence a
  // search and not an equality.
  EXPECT_NE(rows[0].find("Já existe um fornecedor com este mesmo CÓDIGO!(Typed 12)"),
            std::string::npos)
      << rows[0];
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor WHERE dist_desc = 'Repetido'"), "0");
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeNew);
}

TEST_F(SupplierRecordTest, UpdateKeepsKeyCodeAndCreationAndClearsTheExportDate) {
  // The creation date, the purchase total and the export date get distinctive values, so that the
  // final query can tell a kept column from one rewritten by the update.
  add_supplier("000007", "Antigo",
               ", dist_regi_date, dist_acum_buy, dist_expo_date, dist_status, dist_alia,"
               " dist_criticidade, dist_icms_padrao, dist_coun",
               ", '2020-01-02 03:04:05', 150.25, '2024-01-01', '2', 'ANT', 2, 12, 'BRASIL'");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("01000007"));
  EXPECT_EQ(f->cboCriticidade.ListIndex(), 2);
  EXPECT_DOUBLE_EQ(f->txtAliquota_ICMS.Value(), 12.0);
  f->cmdEditar.Click();
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeEditing);
  f->txtDescricao.SetText("Renovado");
  host.answer("O fornecedor foi salvo no sistema com sucesso.", ui::vbOK);
  save_ok(*f);
  // The export date must come out null, and without COALESCE that null would swallow the whole
  // string. The total of 150.25 reads back as 150.2500 because the column keeps four decimals.
  EXPECT_EQ(scalar("SELECT dist_code || '/' || dist_desc || '/' || dist_regi_date::text || '/' ||"
                   " dist_acum_buy::text || '/' || COALESCE(dist_expo_date::text, 'null') ||"
                   " '/' || (dist_upda_date IS NOT NULL)::text FROM Distributor"),
            "000007/Renovado/2020-01-02 03:04:05/150.2500/null/true");
}

TEST_F(SupplierRecordTest, LoadingShowsAMissingCriticalityAndKeepsTheShownSupplierForAnUnknownKey) {
  // Neither value has an entry in its list: criticality 5 is reported and falls back to position
  // 0, while status "99" falls back to "Ativo" and has no message expected for it.
  add_supplier("000005", "Crítico", ", dist_criticidade, dist_status", ", 5, '99'");
  auto f = open();
  host.answer("Atenção, criticidade não encontrada: 5", ui::vbOK);
  ASSERT_TRUE(f->VoqLoad("01000005"));
  EXPECT_EQ(f->cboCriticidade.ListIndex(), 0);
  EXPECT_EQ(f->cboSituacao.Text(), "Ativo");  // a status no entry carries
  EXPECT_FALSE(f->VoqLoad("01999999"));
  EXPECT_EQ(f->DistKey(), "01000005");
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeViewing);
}

TEST_F(SupplierRecordTest, AFailingSaveWritesNothingAndADeclinedRetryKeepsTheProgramRunning) {
  // The statement fails on the server after the code was taken: "Falha" always, "Uma Vez"
  // only the first time (a sequence is not undone with the transaction).
  conn().execute("CREATE SEQUENCE test_refusals");
  // For "Falha" the first condition is enough on every attempt. For any other name the trigger
  // refuses only when the sequence hands out 1; the retry gets 2 and passes, since the rollback
  // does not give the 1 back.
  conn().execute(
      "CREATE FUNCTION test_refuse_supplier() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF NEW.dist_desc = 'Falha' OR nextval('test_refusals') = 1 THEN"
      " RAISE EXCEPTION 'disco cheio' USING ERRCODE = '53100'; END IF; RETURN NEW; END $$");
  conn().execute(
      "CREATE TRIGGER test_refuse BEFORE INSERT ON Distributor FOR EACH ROW"
      " EXECUTE FUNCTION test_refuse_supplier()");
  auto f = open();
  fill_new(*f, "Falha");
  // Two dialogs follow one click: the offer to retry comes first, and the notice that nothing was
  // saved appears only after it is declined.
  host.answer(ui::vbNo);  // the error handler's offer to try again
  host.answer("O fornecedor NÃO foi salvo.", ui::vbOK);
  save_ok(*f);
  EXPECT_FALSE(host.ended());
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeNew);
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor WHERE dist_desc = 'Falha'"), "0");
  // The failed save has to close its transaction, because the next save uses the same connection
  // and would otherwise run inside the one left open.
  EXPECT_EQ(conn().transaction_depth(), 0);

  // The sequence may have advanced during the "Falha" attempt, so it is set back to make the next
  // insert draw 1 and fail exactly once.
  conn().execute("ALTER SEQUENCE test_refusals RESTART");
  fill_new(*f, "Uma Vez");
  host.answer(ui::vbYes);  // try again: the whole save runs once more
  host.answer("O fornecedor foi salvo no sistema com sucesso.", ui::vbOK);
  save_ok(*f);
  // The code is still the first one: neither "Falha" nor the refused first attempt left a row
  // behind, so there is no highest code to count on from.
  EXPECT_EQ(scalar("SELECT dist_code FROM Distributor WHERE dist_desc = 'Uma Vez'"), "000001");
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeViewing);
}

TEST_F(SupplierRecordTest, ChecksRefuseASupplierWithoutAliasAndWithABadCnpj) {
  auto f = open();
  fill_new(*f, "Sem Apelido");
  f->txtFantasia.SetText("");
  f->optPessoa_Juridica.SetValue(true);
  f->cboUF.SetListIndex(26);  // SP
  // The person type is chosen before the number because it decides the mask, and a CPF mask has
  // room for only 11 digits. Fourteen ones fill the CNPJ mask but fail its check digits: the first
  // twelve give a weighted sum of 58, remainder 3 by 11, so the first check digit would be 8 and
  // not 1.
  Voq_Proc::SetMaskText(f->txtDocu_01, "11111111111111");
  const auto rows = save(*f);
  // Exactly two rows are expected, in the order of the checks, so an extra complaint about another
  // field fails the test as well.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].find("O campo FANTASIA (APELIDO) é de preenchimento obrigatório"),
            std::string::npos);
  EXPECT_NE(rows[1].find("O CNPJ digitado é inválido!"), std::string::npos);
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor WHERE dist_desc = 'Sem Apelido'"), "0");
}

// A refused save takes the user to the field of the first refusal, on its page, from whichever
// page was showing: by the field the check names, or by the mark of a mandatory field.
TEST_F(SupplierRecordTest, ARefusedSaveTakesTheFocusToItsFieldOnItsPage) {
  // Returning the control from spoil lets the loop compare it by address with the form's active
  // control, without a second table of expected names.
  struct Case {
    const char* name;
    std::function<ui::Control&(frmDistributor&)> spoil;  // spoils the field, which it returns
    int page;                                            // -1: above the pages
  };
  const Case cases[] = {
      {"alias",
       [](frmDistributor& f) -> ui::Control& {
         f.txtFantasia.SetText("");
         return f.txtFantasia;
       },
       -1},
      // The message also names the address ("O endereço de e-mail ..."): the e-mail is meant.
      {"e-mail",
       [](frmDistributor& f) -> ui::Control& {
         f.txtEmail.SetText("compras");
         return f.txtEmail;
       },
       0},
      {"cnpj",
       [](frmDistributor& f) -> ui::Control& {
         Voq_Proc::SetMaskText(f.txtDocu_01, "11111111111111");
         return f.txtDocu_01;
       },
       0},
      {"mandatory on the purchasing page",
       [](frmDistributor& f) -> ui::Control& {
         // The tag is what makes a field mandatory: "|" followed by the name that the message
         // shows. The combo is left without a choice, so the mark alone is enough for a refusal.
         f.cboCondPagto.SetTag("|CONDIÇÃO DE PAGAMENTO");
         return f.cboCondPagto;
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = open();
    fill_new(*f, "Com Falta");
    f->optPessoa_Juridica.SetValue(true);
    f->cboUF.SetListIndex(26);  // SP
    ui::Control& field = c.spoil(*f);
    // Page 3 and the name box are the expected result of no case, so a passing check means that
    // the save itself moved both the page and the focus.
    f->tabDistributor.SetTab(3);
    f->txtDescricao.SetFocus();
    ASSERT_FALSE(save(*f).empty());
    ASSERT_NE(f->ActiveControl(), nullptr);
    EXPECT_EQ(f->ActiveControl(), &field) << f->ActiveControl()->Name();
    if (c.page >= 0) EXPECT_EQ(f->tabDistributor.Tab(), c.page);
  }
}

TEST_F(SupplierRecordTest, NewWithoutTheInsertRightIsRefusedOnEveryPath) {
  // This is the fixture's "HIEDP" without the "I". rights() replaces the row, and it is called
  // before open() so that the form starts with the reduced rights.
  rights("HEDP");
  auto f = open();
  host.answer(ui::vbOK);  // the access-denied message
  f->cmdNovo.Click();
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeEmpty);
  // Another window's call to start a new supplier.
  host.answer(ui::vbOK);
  EXPECT_FALSE(f->VoqNew());
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeEmpty);
  // The browser's New: the window is not even shown.
  shell::CommandRegistry registry;
  registers::add_supplier_commands(registry);
  host.answer(ui::vbOK);
  registers::supplier_browser::record_opener()("", registers::supplier_browser::RecordMode::New);
  // record_opener() is reached without the registry, so what the commands installed would outlive
  // this test's local objects; an empty window is put back at the end.
  registers::supplier_browser::install_record_window({});
}

TEST_F(SupplierRecordTest, DeleteRemovesContactsAndEventsOrKeepsEverythingWhenADocumentRefers) {
  add_supplier("000001", "Some", ", dist_status", ", '2'");
  add_supplier("000002", "Fica", ", dist_status", ", '2'");
  // The prefixes C, E and A keep the keys apart by table. An alert refers to the supplier only
  // through its event, "A01000001" to "E01000001" to "01000001", so the deletion has to follow
  // that chain.
  for (const char* key : {"01000001", "01000002"}) {
    conn().execute(
        "INSERT INTO Contact (cont_pkey, cont_tabl, cont_fkey) VALUES ($1, 'Distributor', $2)",
        {db::Value(std::string("C") + key), db::Value(key)});
    conn().execute("INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_dist_fkey) VALUES ($1, $2)",
                   {db::Value(std::string("E") + key), db::Value(key)});
    conn().execute("INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey) VALUES ($1, $2)",
                   {db::Value(std::string("A") + key), db::Value(std::string("E") + key)});
  }
  // A customer's contact with the same key text stays.
  conn().execute(
      "INSERT INTO Contact (cont_pkey, cont_tabl, cont_fkey) VALUES ('CC', 'Customer', "
      "'01000001')");
  // A purchase order of the second supplier.
  conn().execute("INSERT INTO Buy_Order (buyo_pkey, buyo_dist_fkey) VALUES ('PC1', '01000002')");

  auto f = open();
  ASSERT_TRUE(f->VoqLoad("01000001"));
  host.answer(ui::vbNo);
  f->cmdExcluir.Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor WHERE dist_pkey = '01000001'"), "1");
  host.answer(ui::vbYes);
  host.answer("O fornecedor foi excluído do sistema com sucesso.", ui::vbOK);
  f->cmdExcluir.Click();
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeEmpty);
  // The first supplier's contact is gone, while "CC" stays although it carries the same key:
  // contacts are told apart by cont_tabl as well as by cont_fkey.
  EXPECT_EQ(scalar("SELECT string_agg(cont_pkey, ',' ORDER BY cont_pkey) FROM Contact"),
            "C01000002,CC");
  EXPECT_EQ(scalar("SELECT string_agg(crmf_pkey, ',') FROM CRM_Follow_Up"), "E01000002");
  EXPECT_EQ(scalar("SELECT string_agg(crma_pkey, ',') FROM CRM_Follow_Up_Alert"), "A01000002");

  ASSERT_TRUE(f->VoqLoad("01000002"));
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);  // "Exclusão Falhou!"
  f->cmdExcluir.Click();
  EXPECT_EQ(host.dialogs().back().instruction, "Exclusão Falhou!");
  EXPECT_EQ(f->DistKey(), "01000002");
  // The purchase order blocks the supplier's deletion, and the contact and the alert must survive
  // with it. The alerts need no filter, as the first supplier's one has already been deleted.
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor WHERE dist_pkey = '01000002'") + "/" +
                scalar("SELECT count(*) FROM Contact WHERE cont_fkey = '01000002'") + "/" +
                scalar("SELECT count(*) FROM CRM_Follow_Up_Alert"),
            "1/1/1");
}

TEST_F(SupplierRecordTest, TheMenuAndTheBrowserOpenTheRecordModally) {
  add_supplier("000003", "Três", ", dist_status, dist_coun", ", '2', 'BRASIL'");
  shell::CommandRegistry registry;
  registers::add_supplier_commands(registry);
  std::vector<std::string> shown;
  // The record opens modally, so the opener returns only once the window closes: the handler notes
  // the key and mode while it is open and then unloads it. One is registered before each opening.
  const auto record = [&shown](ui::Form& form) {
    auto& f = dynamic_cast<frmDistributor&>(form);
    shown.push_back(f.DistKey() + ":" + std::to_string(f.EditMode()));
    form.Unload();
  };
  host.on_modal("frmDistributor", record);
  (*registry.find("CALL_Cadastro_Fornecedores"))();
  using registers::supplier_browser::RecordMode;
  host.on_modal("frmDistributor", record);
  host.answer(ui::vbYes);  // closing while editing: nothing is saved
  registers::supplier_browser::record_opener()("01000003", RecordMode::Change);
  host.on_modal("frmDistributor", record);
  registers::supplier_browser::record_opener()("01000003", RecordMode::Details);
  host.on_modal("frmDistributor", record);
  host.answer(ui::vbYes);
  registers::supplier_browser::record_opener()("", RecordMode::New);
  registers::supplier_browser::install_record_window({});
  // The number after the colon is EditMode(): 0 from the menu, 2 for Change, 1 for Details and 3
  // for New. The key is empty where no supplier was loaded, and the close question is answered
  // only for modes 2 and 3.
  EXPECT_EQ(shown, (std::vector<std::string>{":0", "01000003:2", "01000003:1", ":3"}));
}

}  // namespace

namespace {

TEST_F(SupplierRecordTest, TwoWorkstationsSavingAtOnceGetDifferentSequentialCodes) {
  namespace store = registers::supplier_record;
  store::SupplierSaveRequest request;
  request.values["dist_desc"] = db::Value("Estação");
  // The other workstation takes its code and keeps its transaction open for a while.
  db::Connection other(params());
  // Signals that the first supplier is written but not yet committed. Without this wait either
  // side could go first, and the expected key of the second would depend on timing.
  std::promise<void> written;
  std::thread second([&] {
    other.begin_transaction();
    store::write_supplier(other, request, "01", "0000000001");
    written.set_value();
    // Keeps the row uncommitted while the main thread asks for its code. It cannot see that row
    // yet, so it has to wait for the commit or it would also arrive at 000001.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.commit();
  });
  written.get_future().wait();
  std::string key;
  {
    Marn_Generic::TransactionScope tx("test");
    key = store::write_supplier(Session().Connection(), request, "01", "0000000001");
    tx.commit();
  }
  // The thread must be joined before it goes out of scope, since destroying a joinable std::thread
  // ends the program; it also ensures that the first commit is done before the codes are read.
  second.join();
  EXPECT_EQ(key, "01000002");
  EXPECT_EQ(scalar("SELECT string_agg(dist_code, ',' ORDER BY dist_code) FROM Distributor"),
            "000001,000002");
}

}  // namespace
