// The movement type register on the real database through the headless Host: a new type with
// its CFOPs, its exceptions rewritten with the type, the switch rules on the fiscal lists, the
// default-type settings, validation, the one-transaction save and the refused delete.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/toolbar.h"
#include "platform/ui_test/test_host.h"
#include "registers/screens/common/register_commands.h"
#include "registers/screens/fiscal_history/frmCadHistoricos_Fiscais.h"
#include "registers/screens/movement_type/frmTipoMovimento.h"
#include "registers/tests/card_rights.h"
#include "security/rights/record_rights.h"
#include "shell/commands/command_registry.h"

namespace registers {
namespace {

using Strings = std::vector<std::string>;

// Drives the movement type form as a user would, through a headless host, and then reads the
// tables and settings back to see what was stored. SetUp signs in, grants the rights on the form
// and inserts three fiscal histories whose ids the tests reuse, one of them with a blank code. A
// typical test goes through open, start_new, fill_exit_invoice, perhaps add_exception, and save,
// then checks with one or column. Answers to dialogs are queued on the host before the action that
// raises them, so their order matters. Stored keys are "01" and the code filled with zeros to four
// digits: a typed 7 becomes 010007.
class MovimentTypeTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    clear_seeded({"Fiscal_Classification"});  // the CFOPs the saves register are checked whole
    sign_in({}, "");
    grant_form_rights({.menu = "MNU_CADASTRO_TIPO_MOVIMENTO", .form = "frmTipoMovimento"});
    isento_ = history("001", "ISENTO SP", "");
    ncm_ = history("002", "", "NCM 8471");
    uncoded_ = history(" ", "SEM CÓDIGO", "");
  }

  int history(const std::string& code, const std::string& name, const std::string& desc) {
    // RETURNING hands back the id the database assigned, so no test has to assume its value.
    db::Recordset rs = conn().open(
        "INSERT INTO Historicos_Fiscais (hifs_code, hifs_nome, hifs_desc) VALUES ($1, $2, $3)"
        " RETURNING hifs_id",
        {db::Value(code), db::Value(name), db::Value(desc)});
    return static_cast<int>(rs.Fields(0).Value().to_long());
  }

  std::unique_ptr<frmTipoMovimento> open() {
    auto f = std::make_unique<frmTipoMovimento>();
    f->Show();
    return f;
  }
  // Going through the button runs the toolbar's own handling, with its questions and rights check;
  // calling VoqSave or VoqDelete directly does not.
  static void press(frmTipoMovimento& f, const char* key) {
    f.tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(f, key));
  }
  // A new type of the code through the code field, as the user starts one.
  void start_new(frmTipoMovimento& f, const std::string& code) {
    f.txtCode.user_type(code);
    host.answer("O código digitado não existe. Deseja criar um novo registro com este código?",
                ui::vbYes);
    // The code must not be stored yet. For a stored one the same key loads the type and the queued
    // question is not asked.
    f.user_key(ui::vbKeyReturn);
  }
  // An exit type with an invoice, ICMS charged, named and with its nature of operation.
  void fill_exit_invoice(frmTipoMovimento& f) {
    f.TabOpcoes.user_select_tab(0);
    f.txtDesc.user_type("VENDA DE MERCADORIA");
    f.optSaida.user_click();
    // This has to come before the CFOP is typed, because without an invoice the CFOP field is
    // emptied and disabled.
    f.chkGeraNota.user_click();
    f.chkCalcICMS.user_click();
    f.chkCalcIPI.user_click();
    f.chkCalcPIS.user_click();
    f.chkCalcCOFINS.user_click();
    f.txtCFOP_Code.user_type("5.102");
    // Typing here takes the focus from the CFOP code, and that is when the code is checked and the
    // two derived ones are shown.
    f.txtCFOP_Desc.user_type("VENDA DE MERCADORIA ADQUIRIDA");
  }
  void save(frmTipoMovimento& f) {
    host.answer("Confirma a gravação dos dados?", ui::vbYes);
    press(f, "BSave");
  }
  std::string one(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  // Reads the first column in the order the query gives, so a query compared with a fixed list
  // needs its own ORDER BY.
  Strings column(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    Strings out;
    for (db::Recordset rs = conn().open(sql, params); !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  void add_exception(frmTipoMovimento& f, int history, const char* uf, const char* ncm) {
    f.TabOpcoes.user_select_tab(5);
    // The history is picked by the key of its list entry, which is its id as text, while the state
    // is picked by the text shown, such as "SEMPRE".
    f.cboHifs_Excecao.user_select(ui::find_key(f.cboHifs_Excecao, std::to_string(history)));
    f.cboExcecao_UF.user_select(std::string_view(uf));
    f.cboExc_SN.user_select(0);
    f.cboExc_CF.user_select(0);
    f.cboExc_PF.user_select(0);
    f.txtNCM.SetText(ncm);
    // The click checks the NCM and adds to the form's own list; the table is written when the type
    // is saved.
    f.cmdHist_Add.user_click();
  }

  // As a member of the fixture the host outlives the forms, which the tests hold in local
  // variables.
  ui_test::TestHost host;
  int isento_ = 0, ncm_ = 0, uncoded_ = 0;
};

TEST_F(MovimentTypeTest, NewExitTypeDerivesAndRegistersItsCfopsUnderTheZeroFilledKey) {
  auto f = open();
  start_new(*f, "7");
  fill_exit_invoice(*f);
  EXPECT_EQ(f->panCFOP_Oust.Caption(), "6.102");
  EXPECT_EQ(f->panCFOP_Ouco.Caption(), "7.102");
  save(*f);

  EXPECT_FALSE(f->bIsEditing);
  // A NULL in any joined column would make the whole text NULL, so the CSOSN, the one expected to
  // be NULL, goes through COALESCE. It is NULL because ICMS is charged and the list then shows
  // kFromItem in place of a code.
  EXPECT_EQ(one("SELECT moty_code || '|' || moty_tipo || '|' || moty_cfop_code || '|' ||"
                " moty_cfop_oust || '|' || moty_cfop_ouco || '|' || moty_gera_nota ||"
                " '|' || COALESCE(moty_cson_fkey, 'NULL') FROM Moviment_Type"
                " WHERE moty_pkey = '010007'"),
            "0007|S|5.102|6.102|7.102|1|NULL");
  // One typed code leaves three rows: the derived codes are registered too, under the description
  // typed for the first.
  EXPECT_EQ(column("SELECT clas_pkey || '=' || clas_desc FROM Fiscal_Classification"
                   " ORDER BY 1"),
            (Strings{"5.102=VENDA DE MERCADORIA ADQUIRIDA", "6.102=VENDA DE MERCADORIA ADQUIRIDA",
                     "7.102=VENDA DE MERCADORIA ADQUIRIDA"}));
  // The creation event keeps only the row after the write.
  EXPECT_EQ(one("SELECT even_xml_antes IS NULL AND even_xml_depois::text LIKE '%010007%'"
                " FROM VOQ_Evento WHERE even_tabela = 'Moviment_Type'"),
            "True");
}

TEST_F(MovimentTypeTest, ExceptionsAreRefusedWithABadNcmAndComeBackInHistoryCodeOrder) {
  auto f = open();
  start_new(*f, "8");
  f->txtDesc.user_type("TRANSFERENCIA");
  // History 002 is added before 001, so the order found after loading must come from the history
  // codes and not from the order of entry.
  add_exception(*f, ncm_, "SEMPRE", "84713012");
  add_exception(*f, isento_, "SP - São Paulo", "");
  host.answer(
      "O NCM inserido está incorreto. Insira somente números totalizando 8 dígitos, sem ponto "
      "ou qualquer outro tipo de formatação.",
      ui::vbOK);
  add_exception(*f, isento_, "SEMPRE", "8471.30");
  // Three were tried and two remain: the refused click must leave the list as it was.
  ASSERT_EQ(f->exceptions().size(), 2u);
  save(*f);
  // A row of a history without a code is never shown and survives every save.
  conn().execute(
      "INSERT INTO Moviment_Type_Exception (mtex_moty_fkey, mtex_hifs_id, mtex_uf, mtex_sn,"
      " mtex_cf, mtex_pf) VALUES ('010008', $1, 'S', 'I', 'I', 'I')",
      {db::Value(uncoded_)});

  // VoqLoad reads the type named by sCurrentKey, so the key is set first; this skips the code
  // field and its lookup.
  f->sCurrentKey = "010008";
  ASSERT_TRUE(f->VoqLoad());
  ASSERT_EQ(f->exceptions().size(), 2u);
  EXPECT_EQ(f->exceptions()[0].history, "001 - ISENTO SP");
  EXPECT_EQ(f->exceptions()[0].exception.uf, "SP");
  EXPECT_EQ(f->exceptions()[1].history, "002 - NCM 8471");
  EXPECT_EQ(f->exceptions()[1].exception.ncm, "84713012");
  // The grid must agree with the list behind it, and the row of the history without a code appears
  // in neither.
  EXPECT_EQ(f->rptExcecao.Records().Count(), 2);

  // Nothing is changed before this second save, yet the two shown exceptions are written again. A
  // save that inserted them without removing the old ones would leave five rows where three are
  // expected.
  press(*f, "BEdit");
  save(*f);
  // The change event keeps the row before and after it.
  EXPECT_EQ(one("SELECT count(*) FROM VOQ_Evento WHERE even_tipo = 7 AND even_nivel = 1 AND"
                " even_chave = '010008' AND even_xml_antes IS NOT NULL AND"
                " even_xml_depois IS NOT NULL"),
            "1");
  // The state is stored as a short code, "SEMPRE" as S and "SP - São Paulo" as SP. The rows are
  // sorted as text beginning with the history id, so the expected order follows the order in which
  // SetUp inserts the histories.
  EXPECT_EQ(column("SELECT mtex_hifs_id::text || mtex_uf || COALESCE(mtex_ncm, '') FROM"
                   " Moviment_Type_Exception WHERE mtex_moty_fkey = '010008' ORDER BY 1"),
            (Strings{std::to_string(isento_) + "SP", std::to_string(ncm_) + "S84713012",
                     std::to_string(uncoded_) + "S"}));
}

TEST_F(MovimentTypeTest, IcmsLocksTheFiscalListsAndNoInvoiceStoresNoCfops) {
  auto f = open();
  start_new(*f, "9");
  fill_exit_invoice(*f);
  // The helper chooses nothing in these two lists; ticking ICMS is what sets them to kFromItem and
  // locks them.
  EXPECT_EQ(f->cboCST_ICMS.Text(), frmTipoMovimento::kFromItem);
  EXPECT_FALSE(f->cboCST_ICMS.Enabled());
  EXPECT_EQ(f->cboCSOSN.Text(), frmTipoMovimento::kFromItem);
  EXPECT_FALSE(f->cboCSOSN.Enabled());

  // This one click must undo everything that hangs on the invoice: the CFOP, the codes derived
  // from it and the taxes the helper had ticked.
  f->chkGeraNota.user_click();  // off again
  EXPECT_EQ(f->txtCFOP_Code.Text(), "");
  EXPECT_FALSE(f->txtCFOP_Code.Enabled());
  EXPECT_EQ(f->panCFOP_Oust.Caption(), "");
  EXPECT_EQ(f->chkCalcICMS.Value(), 0);
  EXPECT_EQ(f->chkCalcPIS.Value(), 0);
  EXPECT_FALSE(f->fraTax.Enabled());
  EXPECT_TRUE(f->optVivi_Memo_Off.Value());
  save(*f);
  // COALESCE tells NULL from an empty text: the columns of a type without an invoice must be NULL,
  // not blank.
  EXPECT_EQ(one("SELECT COALESCE(moty_cfop_code, 'NULL') || COALESCE(moty_cfop_oust, 'NULL') ||"
                " COALESCE(moty_fonte_1_taxd_fkey, 'NULL') FROM Moviment_Type"
                " WHERE moty_pkey = '010009'"),
            "NULLNULLNULL");
  // SetUp emptied this table, so a count of zero proves that the discarded 5.102 and its derived
  // codes were not registered.
  EXPECT_EQ(one("SELECT count(*) FROM Fiscal_Classification"), "0");
}

TEST_F(MovimentTypeTest, TheOrderDefaultMovesToTheLastTypeThatClaimsIt) {
  auto f = open();
  for (const char* code : {"1", "2"}) {
    start_new(*f, code);
    fill_exit_invoice(*f);
    f->TabOpcoes.user_select_tab(2);
    f->chkPV_Padrao.user_click();
    save(*f);
  }
  // Both types were saved with the box ticked, but there is one setting and it holds one key, so
  // the second save replaces 010001.
  EXPECT_EQ(Marn_Generic::GetSetting("VIVI_MOTY_DEFAULT"), "010002");
  f->sCurrentKey = "010001";
  ASSERT_TRUE(f->VoqLoad());
  // The box tells whether the setting names the loaded type. Type 010001 therefore shows it
  // unticked, although it was saved with it ticked.
  EXPECT_EQ(f->chkPV_Padrao.Value(), 0);
  f->sCurrentKey = "010002";
  ASSERT_TRUE(f->VoqLoad());
  EXPECT_EQ(f->chkPV_Padrao.Value(), 1);

  // Unticking it on the type it names empties it.
  press(*f, "BEdit");
  f->TabOpcoes.user_select_tab(2);
  f->chkPV_Padrao.user_click();
  save(*f);
  EXPECT_EQ(Marn_Generic::GetSetting("VIVI_MOTY_DEFAULT"), "");
}

TEST_F(MovimentTypeTest, AFailureInsideTheSaveLeavesNothingWrittenAndTheProgramGoesOn) {
  auto f = open();
  start_new(*f, "3");
  fill_exit_invoice(*f);
  f->TabOpcoes.user_select_tab(2);
  f->chkPV_Padrao.user_click();
  // The exception is needed for the failure: without one the save would insert nothing into the
  // table that gets the trigger.
  add_exception(*f, isento_, "SEMPRE", "");
  // The exceptions' insert fails on the server, after the row, the event and the settings.
  conn().execute(
      "CREATE FUNCTION test_refuse() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
  conn().execute(
      "CREATE TRIGGER test_refuse BEFORE INSERT ON Moviment_Type_Exception"
      " FOR EACH ROW EXECUTE FUNCTION test_refuse()");
  // The save helper does not fit here, because two more answers have to be queued between the
  // confirmation and the click.
  host.answer("Confirma a gravação dos dados?", ui::vbYes);
  host.answer(ui::vbOK);  // the server's error, and that nothing was saved
  host.answer("Registro não atualizado!", ui::vbOK);
  press(*f, "BSave");

  EXPECT_TRUE(f->bIsEditing);  // "Registro não atualizado!" and still editing
  EXPECT_FALSE(host.ended());
  const Strings texts = host.dialog_texts();
  // The check of the size guards the index below. The server's error is the last dialog but one,
  // since "Registro não atualizado!" closes the sequence; its text was left open when the answer
  // was queued, so it is checked here.
  ASSERT_GE(texts.size(), 3u);
  EXPECT_NE(texts[texts.size() - 2].find("Nada foi gravado."), std::string::npos);
  // The writes that succeeded before the refused insert have to be gone as well: the type, its
  // event, its CFOPs and the default setting.
  EXPECT_EQ(one("SELECT count(*) FROM Moviment_Type WHERE moty_pkey = '010003'"), "0");
  EXPECT_EQ(one("SELECT count(*) FROM VOQ_Evento WHERE even_tabela = 'Moviment_Type'"), "0");
  EXPECT_EQ(one("SELECT count(*) FROM Fiscal_Classification"), "0");
  EXPECT_EQ(Marn_Generic::GetSetting("VIVI_MOTY_DEFAULT"), "");
}

TEST_F(MovimentTypeTest, ATypeStillInUseIsNotDeletedAndTheMessageSaysWhere) {
  auto f = open();
  start_new(*f, "4");
  fill_exit_invoice(*f);
  f->TabOpcoes.user_select_tab(2);
  // Makes a setting point to this type, the first of the two uses the refusal has to name.
  f->chkOrcPV_Padrao.user_click();
  add_exception(*f, isento_, "SEMPRE", "");
  save(*f);
  conn().execute("CREATE TABLE Test_Pedido (pedi_pkey citext, pedi_moty_fkey citext)");
  // The message calls the table by the tabi_user_name given here, "Pedidos de Teste", and not by
  // its name in the database.
  conn().execute(
      "INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name,"
      " tabi_site) VALUES ('Test_Pedido', 'pedi', 6, 'Pedidos de Teste', 0)");
  conn().execute("INSERT INTO Test_Pedido VALUES ('1', '010004')");

  f->sCurrentKey = "010004";
  ASSERT_TRUE(f->VoqLoad());
  host.answer("Você tem Certeza?", ui::vbYes);
  // Both uses are named in one message, the setting before the table. The type's own exception is
  // not among them, so it does not hold back the delete.
  host.answer(
      "Este Tipo de Movimento não pode ser excluído, pois está em uso em: Movimento Padrão em "
      "Orçamento, Pedidos de Teste.",
      ui::vbOK);
  host.answer("Registro não atualizado!", ui::vbOK);
  press(*f, "BExclude");
  EXPECT_EQ(one("SELECT count(*) FROM Moviment_Type WHERE moty_pkey = '010004'"), "1");

  // Once nothing refers to it, the type goes with its exceptions.
  conn().execute("DELETE FROM Test_Pedido");
  // The setting still names the type after the order is gone, so it must be emptied too before the
  // second attempt can succeed.
  Marn_Generic::SaveSetting("SEBU_MOTY_DEFAULT", "S", "", "", "VoqMarn");
  host.answer("Você tem Certeza?", ui::vbYes);
  press(*f, "BExclude");
  EXPECT_EQ(one("SELECT count(*) FROM Moviment_Type WHERE moty_pkey = '010004'"), "0");
  EXPECT_EQ(one("SELECT count(*) FROM Moviment_Type_Exception WHERE mtex_moty_fkey = '010004'"),
            "0");
}

TEST_F(MovimentTypeTest, TypedCodesAreLookedUpAsValues) {
  auto f = open();
  start_new(*f, "5");
  fill_exit_invoice(*f);
  save(*f);
  f->txtCode.SetFocus();
  // Were the text joined into the SQL, its quote would close the literal and the OR would match
  // every row. Passed as a value it is just a code that no type has.
  EXPECT_FALSE(f->Search("5' OR '1'='1"));
  // The type is stored with the code 0005, so Search has to fill the typed 5 with zeros before it
  // compares.
  EXPECT_TRUE(f->Search("5"));
  EXPECT_EQ(f->txtDesc.Text(), "VENDA DE MERCADORIA");
}

TEST_F(MovimentTypeTest, ValidationNamesEveryFailingField) {
  auto f = open();
  struct Case {
    const char* name;
    std::function<void(frmTipoMovimento&)> fill;
    // An empty text means that the form is valid. The carriage returns, the double space and the
    // singular or plural wording are all compared.
    std::string expected;
  } cases[] = {
      {"complete, no invoice",
       [](frmTipoMovimento& t) {
         t.txtCode.SetText("1");
         t.txtDesc.SetText("X");
       },
       ""},
      {"name missing", [](frmTipoMovimento& t) { t.txtCode.SetText("1"); },
       "Informação inválida no campo\rNome\r1 erro  foi detectado!"},
      {"invoice without nature or untaxed ICMS CST",
       [](frmTipoMovimento& t) {
         // The three other taxes are charged, so none of them asks for a CST of its own and ICMS
         // is the one left to report. Code and name stay empty, which with the nature of operation
         // and that CST makes the four errors counted.
         t.chkGeraNota.SetValue(1);
         t.chkCalcPIS.SetValue(1);
         t.chkCalcCOFINS.SetValue(1);
         t.chkCalcIPI.SetValue(1);
         t.cboCST_ICMS.SetListIndex(-1);
       },
       "Informações inválidas nos campos\rCódigo, Nome, Natureza de Operação, CST do não "
       "destaque de ICMS\r4 erros  foram detectados!"},
      {"PIS withheld without rate or history",
       [](frmTipoMovimento& t) {
         // Code and name are filled so that the two errors come from the withholding alone: once
         // ticked, it needs both a rate and a fiscal history.
         t.txtCode.SetText("1");
         t.txtDesc.SetText("X");
         t.chkFonte_PIS_Servico.SetValue(1);
       },
       "Informações inválidas nos campos\rAlíquota do PIS retido na fonte, Histórico Fiscal do "
       "PIS retido na fonte\r2 erros  foram detectados!"},
  };
  for (const Case& c : cases) {
    // Each case gets a new form, so nothing filled by one case can hide a missing field in the
    // next.
    frmTipoMovimento t;
    t.Show();
    t.bRefreshing = true;  // plain values, no switch rules
    c.fill(t);
    EXPECT_EQ(t.ValuesValidation(), c.expected) << c.name;
    t.Unload();
  }
}

TEST_F(MovimentTypeTest, TheMenuCommandsOpenTheTwoFiscalRegisters) {
  shell::CommandRegistry registry;
  add_commands(registry);
  ASSERT_TRUE(registry.contains("CALL_Cadastro_Historicos_Fiscais"));
  const auto* open_types = registry.find("CALL_Cadastro_Tipo_Movimento");
  // Must stop the test here, because the pointer is called on the next line.
  ASSERT_NE(open_types, nullptr);
  (*open_types)();
  // The command opens its form through the shared Forms() instances, so the test looks it up there
  // and has to unload it at the end.
  frmTipoMovimento* shown = Forms().find<frmTipoMovimento>();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->Visible());
  EXPECT_EQ(shown->cbo_motDesICMS.Text(), "9 - Outros.");
  EXPECT_EQ(shown->cboCST_IPI.List(0), frmTipoMovimento::kNoIpi);
  // The code is the first two characters of an entry, and 50 must not be offered anywhere in the
  // list.
  for (int i = 0; i < shown->cboCST_IPI.ListCount(); ++i)
    EXPECT_NE(shown->cboCST_IPI.List(i).substr(0, 2), "50");
  Forms().unload<frmTipoMovimento>();
}

// A stored type is shown as stored: the CST lists follow the tax switch and the direction.
TEST_F(MovimentTypeTest, LoadingShowsTheStoredCodesByTheTaxSwitchesAndDirection) {
  struct Case {
    const char* name;
    const char* tipo;
    int icms;
    const char* sitr;
    const char* expected_cst;  // text shown in the ICMS CST list
    bool locked;               // loading locks the list; it never unlocks one
    const char* motive;
    const char* expected_motive;
  } cases[] = {
      {"exit with ICMS", "S", 1, "00", frmTipoMovimento::kFromItem, true, "10",
       "10 - Deficiente Condutor (Convênio ICMS 38/12)"},
      {"entry with ICMS", "E", 1, "00", "00", false, "1", "1 - Táxi"},
      {"ICMS off, stored CST", "S", 0, "41", "41", false, "2", "9 - Outros."},
      {"ICMS off, none stored", "S", 0, nullptr, "", false, "", "9 - Outros."},
  };
  // One form loads every case in turn, so whatever a load fails to reset shows up in the case
  // after it.
  auto f = open();
  int n = 0;
  for (const Case& c : cases) {
    // The increment comes first, so the keys run from 011001 to 011004, and the code is the key
    // without its first two characters.
    const std::string key = "01" + std::to_string(1000 + ++n);
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_gera_nota,"
        " moty_calc_icms, moty_sitr_fkey, moty_motDesICMS) VALUES ($1, $2, 'T', $3, 1, $4, $5,"
        " $6)",
        {db::Value(key), db::Value(key.substr(2)), db::Value(c.tipo), db::Value(c.icms),
         c.sitr ? db::Value(c.sitr) : db::Value::null(), db::Value(c.motive)});
    f->sCurrentKey = key;
    ASSERT_TRUE(f->VoqLoad()) << c.name;
    const std::string expected = c.expected_cst;
    // An empty expectation needs its own check: comparing zero characters would succeed with any
    // entry selected.
    if (expected.empty())
      EXPECT_EQ(f->cboCST_ICMS.ListIndex(), -1) << c.name;
    else
      EXPECT_EQ(f->cboCST_ICMS.Text().substr(0, expected.size()), expected) << c.name;
    // An open list is not asserted, because the first case locks it and later loads leave it that
    // way.
    if (c.locked) EXPECT_FALSE(f->cboCST_ICMS.Enabled()) << c.name;
    // The motive is matched by its whole code: a stored 1 shows "1 - Táxi" and not the entry that
    // begins with 10. With ICMS off, a stored 2 and an empty motive both end at "9 - Outros.".
    EXPECT_EQ(f->cbo_motDesICMS.Text(), c.expected_motive) << c.name;
    // The CSOSN follows the ICMS switch alone. The entry case shows kFromItem here, while its CST
    // list shows the stored 00.
    EXPECT_EQ(f->cboCSOSN.Text() == frmTipoMovimento::kFromItem, c.icms == 1) << c.name;
    // Counts the kFromItem entries: one with ICMS and none without. As the form is reused, this
    // also catches an entry added again by each load or left behind by the last one.
    int leading = 0;
    for (int i = 0; i < f->cboCST_ICMS.ListCount(); ++i)
      leading += f->cboCST_ICMS.List(i) == frmTipoMovimento::kFromItem;
    EXPECT_EQ(leading, c.icms) << c.name;
    EXPECT_FALSE(f->chkGeraNota.Enabled()) << c.name;  // shown read-only
  }
  f->sCurrentKey = "019999";
  EXPECT_FALSE(f->VoqLoad());
  // The flag suspends the switch rules while values are filled in, so a load that finds nothing
  // must clear it too, or later clicks would change nothing else on the form.
  EXPECT_FALSE(f->bRefreshing);
}

// Editing a stored type and saving it keeps what the user did not touch: the ICMS relief
// motive survives the switch rules, and codes missing from their lists are shown and kept.
TEST_F(MovimentTypeTest, AnUnrelatedEditKeepsTheStoredMotiveAndUnknownCodes) {
  // The row goes in by SQL because the form's lists do not offer ZZ, Z9 or Z8, so a user could not
  // choose them.
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_gera_nota,"
      " moty_calc_icms, moty_sitr_fkey, moty_calc_pis, moty_cstp_fkey, moty_cstc_fkey,"
      " moty_motDesICMS, moty_cfop_code, moty_cfop_desc) VALUES ('010005', '0005', 'COMPRA',"
      " 'E', 1, 1, 'ZZ', 0, 'Z9', 'Z8', '7', '1.102', 'COMPRA PARA COMERCIALIZACAO')");
  auto f = open();
  f->txtCode.user_type("5");
  f->user_key(ui::vbKeyReturn);
  // A stored code missing from its list gets an entry of its own. With nothing selected there
  // would be no code to write back at the save.
  EXPECT_EQ(f->cboCST_ICMS.Text(), "ZZ - (não cadastrado)");
  EXPECT_EQ(f->cboCST_Pis.Text(), "Z9 - (não cadastrado)");
  press(*f, "BEdit");
  // Starting the edit must not reset the motive, so it is checked here before any click and again
  // after the rules have run.
  EXPECT_EQ(f->cbo_motDesICMS.Text(), "7 - SUFRAMA");
  f->TabOpcoes.user_select_tab(0);
  f->txtDesc.user_replace("COMPRA DE MERCADORIA");
  f->TabOpcoes.user_select_tab(2);
  f->chkGeraDuplicata.user_click();  // any click runs the rules again
  EXPECT_EQ(f->cbo_motDesICMS.Text(), "7 - SUFRAMA");
  save(*f);
  // Just the description differs from the inserted row. A code lost to NULL would turn the whole
  // joined text into NULL and fail the comparison.
  EXPECT_EQ(one("SELECT moty_desc || '|' || moty_motDesICMS || '|' || moty_sitr_fkey || '|' ||"
                " moty_cstp_fkey || '|' || moty_cstc_fkey FROM Moviment_Type"
                " WHERE moty_pkey = '010005'"),
            "COMPRA DE MERCADORIA|7|ZZ|Z9|Z8");
}

TEST_F(MovimentTypeTest, SwitchRulesKeepTheExclusiveChoicesApart) {
  auto f = open();
  start_new(*f, "6");
  fill_exit_invoice(*f);
  f->TabOpcoes.user_select_tab(2);
  // A sale and a purchase return exclude each other, so ticking one must both clear and disable
  // the other.
  f->chkVenda.user_click();
  EXPECT_EQ(f->chkDevolucaoCompra.Value(), 0);
  EXPECT_FALSE(f->chkDevolucaoCompra.Enabled());
  f->chkECF.user_click();
  EXPECT_EQ(f->chkMovEstoque.Value(), 0);
  EXPECT_FALSE(f->chkMovEstoque.Enabled());
  f->chkGeraDuplicata.user_click();  // any other click runs the rules again
  // The lock on the stock switch lasts until the rules next run: another click opens it again,
  // although chkECF stays ticked.
  EXPECT_TRUE(f->chkMovEstoque.Enabled());
  EXPECT_EQ(f->chkECF.Value(), 1);

  f->TabOpcoes.user_select_tab(4);
  f->chkFonte_PIS_Servico.user_click();
  EXPECT_TRUE(f->txtFonte_Aliq_PIS.Enabled());
  // Unticking must drop the values as well as lock the fields, or a rate and a history of a
  // withholding no longer wanted would stay on the form.
  f->chkFonte_PIS_Servico.user_click();
  EXPECT_EQ(f->txtFonte_Aliq_PIS.Value(), 0.0);
  EXPECT_FALSE(f->txtFonte_Aliq_PIS.Enabled());
  EXPECT_EQ(f->cboHifs_Fonte_PIS.ListIndex(), -1);

  // An entry type: the CFOP must begin with 1., and the exit-only switches go.
  f->TabOpcoes.user_select_tab(0);
  f->optEntrada.user_click();
  EXPECT_EQ(f->chkVenda.Value(), 0);
  // Holds when either the frame or the box is disabled; it fails with both enabled.
  EXPECT_FALSE(f->fraTax.Enabled() && f->chkEstoque_Negativo.Enabled());
  f->txtCFOP_Code.user_replace("5.405");
  host.answer("CFOP de entrada dentro do estado deve iniciar com \"1.\"", ui::vbOK);
  // Leaving the code field triggers the check. An entry type refuses 5.405, so the focus goes back
  // to the code, and the derived code of the earlier exit CFOP must not stay on show.
  f->txtCFOP_Desc.user_type("X");
  EXPECT_EQ(f->ActiveControl(), &f->txtCFOP_Code);
  EXPECT_EQ(f->panCFOP_Oust.Caption(), "");

  // Typed without its dot, the CFOP is taken and shown with it.
  f->txtCFOP_Code.user_replace("1102");
  f->txtCFOP_Desc.user_type("X");
  EXPECT_EQ(f->txtCFOP_Code.Text(), "1.102");
  // The dot is put in first: 1102 becomes 1.102, passes the entry prefix and then gives 2.102.
  EXPECT_EQ(f->panCFOP_Oust.Caption(), "2.102");
}

// The store itself refuses a user without the right of each change, whatever path reaches it:
// here the form's own entry points, past the toolbar's check.
TEST_F(MovimentTypeTest, TheStoreRefusesEachChangeToAUserWithoutItsRight) {
  const auto rights = [this](const char* letters) {
    registers_test::set_card_rights(conn(), "0000000001", registers_test::kMovementTypeCard,
                                    letters);
  };
  const auto stored = [this] {
    return one("SELECT COALESCE(moty_desc, '') FROM Moviment_Type WHERE moty_pkey = '010005'");
  };
  auto f = open();
  start_new(*f, "5");
  fill_exit_invoice(*f);
  rights("HEDP");
  host.answer(security::kAccessDeniedText, ui::vbOK);
  EXPECT_FALSE(f->VoqSave());
  EXPECT_EQ(stored(), "<none>");

  rights("HIEDP");
  ASSERT_TRUE(f->VoqSave());
  f->sCurrentKey = "010005";
  ASSERT_TRUE(f->VoqLoad());
  f->txtDesc.SetText("OUTRO NOME");
  rights("HIDP");
  host.answer(security::kAccessDeniedText, ui::vbOK);
  EXPECT_FALSE(f->VoqSave());
  // The old name must still be in the table; the new one exists on the form alone.
  EXPECT_EQ(stored(), "VENDA DE MERCADORIA");

  rights("HIEP");
  host.answer(security::kAccessDeniedText, ui::vbOK);
  EXPECT_FALSE(f->VoqDelete());
  EXPECT_EQ(stored(), "VENDA DE MERCADORIA");
}

}  // namespace
}  // namespace registers
