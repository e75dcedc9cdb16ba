// Settling pending items: what is recorded, released, refused and shown, with a stand-in for
// the pending dialog whose "user" is the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "security/pending/PendingDialog.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/security_events.h"
#include "security/tests/security_test_support.h"

namespace {

using security_test::SecurityTest;

// What the stand-in saw, kept after VerifyPendencias dropped it.
struct DialogLog {
  int made = 0;
  bool shown = false;
  bool blocked = false;
  bool unloaded = false;
  bool not_check_skill = false;
  std::string seev_pkey;
  std::string memo;
  std::vector<Pendencia> rows;
};

class FakePendingDialog : public PendingDialog {
 public:
  FakePendingDialog(DialogLog& log, std::function<void(FakePendingDialog&)> user)
      : log_(log), user_(std::move(user)) {}

  void block_authorisation() override { log_.blocked = true; }
  void set_Seev_Pkey(const std::string& key) override { log_.seev_pkey = key; }
  void add_item(const Pendencia& item) override { log_.rows.push_back(item); }
  void set_memo(const std::string& memo) override { log_.memo = memo; }
  void set_NotCheckSkill(bool v) override { log_.not_check_skill = v; }
  void show_modal() override {
    log_.shown = true;
    if (user_) user_(*this);
  }
  bool Autorizado() const override { return authorised_; }
  void set_Autorizado(bool v) override { authorised_ = v; }
  std::string ValidateUserPkey() const override { return user_key_; }
  void set_ValidateUserPkey(const std::string& key) override { user_key_ = key; }
  void unload() override { log_.unloaded = true; }

  const DialogLog& log() const { return log_; }

 private:
  DialogLog& log_;
  std::function<void(FakePendingDialog&)> user_;
  bool authorised_ = false;
  std::string user_key_;
};

class PendenciasTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    add_user({.key = "#000000009", .alia = "PEDRO"});
    add_user({.key = "#000000050", .alia = "GERENTE"});
    saved_ = security::set_pending_dialog_factory([this] {
      ++log.made;
      return std::make_unique<FakePendingDialog>(log, user_action);
    });
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    SecurityTest::TearDown();
  }

  // The dialog's outcomes, as its buttons and its poll leave them.
  static void authorise_as(FakePendingDialog& d, const std::string& user) {
    d.set_Autorizado(true);
    d.set_ValidateUserPkey(user);
  }
  long events() { return count("SELECT COUNT(0) FROM Security_Events"); }
  long items() { return count("SELECT COUNT(0) FROM Security_Events_Item"); }
  std::string column(const std::string& name, const std::string& key) {
    // Empty when the event is gone.
    return text("SELECT (SELECT COALESCE(CAST(" + name +
                    " AS text), '<null>') FROM Security_Events WHERE seev_pkey = $1)",
                {db::Value(key)});
  }
  // An event of the order, released `days_ago` at another workstation.
  std::string earlier_release(const std::string& order, int days_ago) {
    const std::string key = security::new_guid(conn());
    conn().execute(
        "INSERT INTO Security_Events (seev_pkey, seev_access, seev_cuse_request, seev_cuse_access,"
        " seev_vivi_fkey, seev_comp_name, seev_access_date, seev_comp_name_access)"
        " VALUES ($1, 1, '#000000009', '#000000050', $2, 'ESTACAO-07', $3, 'ESTACAO-08')",
        {db::Value(key), db::Value(order), db::Value(vb::DateAdd("d", -days_ago, vb::Now()))});
    return key;
  }

  ui_test::TestHost host;
  DialogLog log;
  std::function<void(FakePendingDialog&)> user_action;
  std::string seev;

 private:
  PendingDialogFactory saved_;
};

TEST_F(PendenciasTest, NothingPendingGoesOnWithoutDialogOrEvent) {
  Cls_Security s;
  seev = "stale";
  EXPECT_TRUE(s.VerifyPendencias("memo", "DOC", "", seev));
  EXPECT_EQ(seev, "");
  EXPECT_EQ(log.made, 0);
  EXPECT_EQ(events(), 0);
}

TEST_F(PendenciasTest, AnItemThatIsNotPermittedBlocksWithoutRecordingOrMessage) {
  struct Case {
    std::vector<Pendencia> items;
    const char* forced;
  };
  const Case cases[] = {
      {{{"Já existe um grupo com este nome.", Especie_Nao_Permitido, ""}}, ""},
      {{{"Cliente bloqueado", Especie_Autorizacao, "LIBERA VENDA CLIENTE BLOQUEADO"},
        {"Código em branco", Especie_Nao_Permitido, ""}},
       ""},
      // Not even a user forced by the caller releases what is not permitted.
      {{{"Código em branco", Especie_Nao_Permitido, ""}}, "#000000050"},
      // A kind the callers do not use blocks too.
      {{{"Outro", 7, ""}}, ""},
  };
  for (const Case& c : cases) {
    log = DialogLog{};
    user_action = [](FakePendingDialog& d) { authorise_as(d, "#000000050"); };
    Cls_Security s;
    for (const Pendencia& p : c.items) s.AddPendencia(p.Descricao, p.Especie, p.Funcao_Liberacao);
    EXPECT_FALSE(s.VerifyPendencias("memo", "DOC", "", seev, false, c.forced));
    EXPECT_TRUE(log.shown && log.blocked && log.unloaded);
    EXPECT_EQ(log.rows.size(), c.items.size());
    EXPECT_EQ(log.seev_pkey, "");
    EXPECT_EQ(seev, "");
    EXPECT_EQ(s.ValidateUserPkey(), "");
  }
  EXPECT_EQ(events(), 0);
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(PendenciasTest, AReleaseInTheDialogRecordsTheEventReleasedByThatUser) {
  user_action = [this](FakePendingDialog& d) {
    // While the dialog is open the request waits, with its items, for any workstation to see.
    EXPECT_EQ(column("seev_access", d.log().seev_pkey), "0");
    EXPECT_EQ(items(), 2);
    authorise_as(d, "#000000050");
  };
  Cls_Security s;
  s.AddPendencia("Desconto acima do limite", Especie_Autorizacao, " LIBERA DESCONTO ");
  s.AddPendencia("Registro da alteração", Especie_Autorizacao, "");
  ASSERT_TRUE(s.VerifyPendencias("Pedido: 123", "123", "", seev, true));
  EXPECT_TRUE(log.not_check_skill);
  EXPECT_EQ(log.memo, "Pedido: 123");
  EXPECT_EQ(log.seev_pkey, seev);
  EXPECT_EQ(s.ValidateUserPkey(), "#000000050");
  EXPECT_EQ(column("seev_access", seev), "1");
  EXPECT_EQ(column("seev_cuse_request", seev), "#000000009");
  EXPECT_EQ(column("seev_cuse_access", seev), "#000000050");
  EXPECT_EQ(column("seev_comp_name", seev), "ESTACAO-01");
  EXPECT_EQ(column("seev_comp_name_access", seev), "ESTACAO-01");
  EXPECT_NE(column("seev_access_date", seev), "<null>");
  EXPECT_EQ(column("seev_vivi_fkey", seev), "<null>");
  EXPECT_EQ(text("SELECT string_agg(COALESCE(sevi_function_name, '<null>'), ',' ORDER BY sevi_desc)"
                 " FROM Security_Events_Item WHERE sevi_seev_fkey = $1",
                 {db::Value(seev)}),
            "LIBERA DESCONTO,<null>");
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(PendenciasTest, ARefusedOrAbandonedReleaseDeletesTheEventAndSaysSo) {
  user_action = [](FakePendingDialog&) {};  // closed
  host.answer(security::kReleaseRefusedText, ui::vbOK);
  Cls_Security s;
  s.AddPendencia("Cliente bloqueado", Especie_Autorizacao, "LIBERA VENDA CLIENTE BLOQUEADO");
  EXPECT_FALSE(s.VerifyPendencias("memo", "123", "", seev));
  EXPECT_EQ(seev, "");
  EXPECT_EQ(events(), 0);
  EXPECT_EQ(items(), 0);
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].icon, ui::vbExclamation);
  EXPECT_EQ(host.dialogs()[0].title, security::kMessageTitle);
}

TEST_F(PendenciasTest, AReleaseAtAnotherWorkstationKeepsItsUserAndWorkstation) {
  db::Connection other(params());  // the release screen's workstation
  user_action = [&](FakePendingDialog& d) {
    EXPECT_FALSE(security::released_by(global(), d.log().seev_pkey));  // the first poll
    ASSERT_TRUE(
        security::release_waiting_event(other, d.log().seev_pkey, "#000000050", "ESTACAO-02"));
    // The next poll sees the release and closes the dialog as authorised.
    const auto by = security::released_by(global(), d.log().seev_pkey);
    ASSERT_TRUE(by);
    authorise_as(d, *by);
  };
  Cls_Security s;
  s.AddPendencia("Cliente bloqueado", Especie_Autorizacao, "LIBERA VENDA CLIENTE BLOQUEADO");
  ASSERT_TRUE(s.VerifyPendencias("memo", "123", "", seev));
  EXPECT_EQ(s.ValidateUserPkey(), "#000000050");
  EXPECT_EQ(column("seev_comp_name_access", seev), "ESTACAO-02");
  EXPECT_NE(column("seev_access_date", seev), "<null>");
  // A release given after the requester gave up finds nothing to release.
  EXPECT_FALSE(security::release_waiting_event(other, seev, "#000000050", "ESTACAO-02"));
}

TEST_F(PendenciasTest, AForcedUserReleasesWithoutADialog) {
  Cls_Security s;
  s.AddPendencia("Alteração da ficha técnica", Especie_Autorizacao, "");
  ASSERT_TRUE(s.VerifyPendencias("memo", "PROD-1", "", seev, false, "#000000050"));
  EXPECT_FALSE(log.shown);
  EXPECT_TRUE(log.unloaded);
  EXPECT_EQ(s.ValidateUserPkey(), "#000000050");
  EXPECT_EQ(column("seev_access", seev), "1");
  EXPECT_EQ(column("seev_cuse_access", seev), "#000000050");
}

TEST_F(PendenciasTest, AnEarlierReleaseOfTheOrderWithinTheValidityReleasesAtOnce) {
  struct Case {
    const char* days_setting;
    int released_days_ago;
    bool automatic;
    const char* days_text;
  };
  const Case cases[] = {
      {"1", 0, true, "1"},   {"1", 1, false, ""}, {"5", 4, true, "5"},   {"5", 5, false, ""},
      {"", 0, false, ""},    {"0", 0, false, ""}, {"abc", 0, false, ""}, {"1,4", 0, true, "1"},
      {"2.5", 1, true, "2"},  // halves go to the even number
  };
  for (const Case& c : cases) {
    conn().execute("DELETE FROM Security_Events_Item; DELETE FROM Security_Events");
    set_setting("VIVI_LIBERATION_VALIDADE_DAYS", c.days_setting);
    const std::string earlier = earlier_release("PED-77", c.released_days_ago);
    // An event of the order without a release date must not hide the release.
    conn().execute(
        "INSERT INTO Security_Events (seev_pkey, seev_access, seev_vivi_fkey)"
        " VALUES (NEWID(), 1, 'PED-77')");
    log = DialogLog{};
    user_action = [](FakePendingDialog&) {};
    if (!c.automatic) host.answer(ui::vbOK);
    Cls_Security s;
    s.AddPendencia("Cliente bloqueado", Especie_Autorizacao, "LIBERA VENDA CLIENTE BLOQUEADO");
    const std::string document(70, 'D');
    EXPECT_EQ(s.VerifyPendencias("Pedido: 77", document, "PED-77", seev), c.automatic)
        << c.days_setting << " / " << c.released_days_ago;
    EXPECT_EQ(log.shown, !c.automatic) << c.days_setting;
    if (!c.automatic) continue;
    EXPECT_EQ(column("seev_access", seev), "1");
    EXPECT_EQ(column("seev_cuse_access", seev), "#000000050");
    EXPECT_EQ(column("seev_comp_name_access", seev), "ESTACAO-08");
    EXPECT_EQ(column("seev_access_date", seev), column("seev_access_date", earlier));
    EXPECT_EQ(column("seev_docu_numb", seev), std::string(60, 'D'));
    EXPECT_EQ(column("seev_memo", seev),
              "LIBERADO AUTOMATICAMENTE POR JÁ EXISTIR UMA LIBERAÇÃO ANTERIOR DENTRO DO PRAZO DE "
              "VALIDADE DE: " +
                  std::string(c.days_text) + " DIAS.\r\nGUID DA LIBERAÇÃO ORIGINAL: " + earlier +
                  "\r\nPedido: 77");
    EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events_Item WHERE sevi_seev_fkey = $1",
                    {db::Value(seev)}),
              1);
    EXPECT_EQ(s.ValidateUserPkey(), "");
  }
}

TEST_F(PendenciasTest, ANewRequestClearsOnlyThisWorkstationsAbandonedOnes) {
  auto waiting = [this](const std::string& workstation) {
    const std::string key = security::new_guid(conn());
    conn().execute(
        "INSERT INTO Security_Events (seev_pkey, seev_access, seev_comp_name)"
        " VALUES ($1, 0, $2)",
        {db::Value(key), db::Value(workstation)});
    security::insert_event_item(conn(), key, "item", "");
    return key;
  };
  const std::string mine = waiting("ESTACAO-01");
  const std::string theirs = waiting("ESTACAO-02");
  user_action = [](FakePendingDialog& d) { authorise_as(d, "#000000050"); };
  Cls_Security s;
  s.AddPendencia("Cliente bloqueado", Especie_Autorizacao, "");
  ASSERT_TRUE(s.VerifyPendencias("memo", "1", "", seev));
  EXPECT_EQ(column("seev_access", mine), "");  // gone
  EXPECT_EQ(column("seev_access", theirs), "0");
  EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events_Item WHERE sevi_seev_fkey = $1",
                  {db::Value(mine)}),
            0);
}

TEST_F(PendenciasTest, ASecondSettlementOfTheSameInstanceListsTheEarlierItemsAgain) {
  user_action = [](FakePendingDialog& d) { authorise_as(d, "#000000050"); };
  Cls_Security s;
  s.AddPendencia("Primeiro", Especie_Autorizacao, "");
  ASSERT_TRUE(s.VerifyPendencias("memo", "1", "", seev));
  s.AddPendencia("Segundo", Especie_Autorizacao, "");
  log = DialogLog{};
  ASSERT_TRUE(s.VerifyPendencias("memo", "1", "", seev));
  ASSERT_EQ(log.rows.size(), 2u);
  EXPECT_EQ(log.rows[0].Descricao, "Primeiro");
  EXPECT_EQ(s.CountPendencias(), 2);
}

TEST_F(PendenciasTest, AddEventoWritesBlanksAsNullAndHandsBackANewKey) {
  Cls_Security s;
  std::string key;
  s.Add_Evento(key, "DOC'1", true, "#000000009", "", "", "memo 'x'", "", "  ");
  ASSERT_EQ(key.size(), 36u);
  EXPECT_EQ(column("seev_docu_numb", key), "DOC'1");
  EXPECT_EQ(column("seev_memo", key), "memo 'x'");
  EXPECT_EQ(column("seev_access", key), "1");
  for (const char* c :
       {"seev_cuse_access", "seev_vivi_fkey", "seev_access_date", "seev_comp_name_access"})
    EXPECT_EQ(column(c, key), "<null>") << c;
  EXPECT_NE(column("seev_regi_date", key), "<null>");

  std::string given = "11111111-2222-3333-4444-555555555555";
  s.Add_Evento(given, "D", false, "#000000009", "#000000050", "PED-1", "m", "2024-05-06 07:08:09",
               " ESTACAO-03 ");
  EXPECT_EQ(given, "11111111-2222-3333-4444-555555555555");
  EXPECT_EQ(column("seev_access_date", given), "2024-05-06 07:08:09");
  EXPECT_EQ(column("seev_comp_name_access", given), "ESTACAO-03");
  s.Associar_Pedido(given, "PED-2");
  EXPECT_EQ(column("seev_vivi_fkey", given), "PED-2");
}

}  // namespace
