// The control panel on the real database: its entries and task panel, the connection block as
// it stood at load, the functions it opens or answers with a message, and the rights it reads
// again before every function.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "security/screens/users/frmUsuarios_e_Grupos.h"
#include "shell/commands/command_catalog.h"
#include "shell/control_panel/control_panel_store.h"
#include "shell/screens/control_panel/frmControl_Panel.h"
#include "shell/tests/settings_services.h"

namespace {

constexpr const char* kUser = "U1";

class ControlPanelTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    shell_test::install_settings_lists();
    conn().execute_script(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('U1', 'ANA', 'Ana');"
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('G1', 'Administração');"
        "INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ('G1', 'U1');"
        "INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_id_aleatorio,"
        " msch_menu_name, msch_call_by_name) VALUES"
        " ('T_PAINEL', '9901', 99001, 'Painel', ' call_painel_controle '),"
        " ('T_OUTRO', '9902', 99002, 'Outro', 'CALL_Sair');"
        "INSERT INTO VOQ_Toolbars (voqt_pkey, voqt_classificacao, voqt_toolbar_name,"
        " voqt_call_by_name) VALUES ('T_BOTAO', '9901.1', 'Painel', 'CALL_Painel_Controle');");
    Session().UserKey = kUser;
    Session().UserLogin = "ANA";
  }
  void TearDown() override {
    Forms().unload<frmUsuarios_e_Grupos>();
    SessionTest::TearDown();
  }

  void user_right(const std::string& key, const std::string& tag) {
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag) VALUES ($1, $2, $3)",
        {db::Value(kUser), db::Value(key), db::Value(tag)});
  }
  void group_right(const std::string& key, const std::string& tag) {
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_cgrp_fkey, voqr_msch_fkey, voqr_tag) VALUES ('G1', $1, $2)",
        {db::Value(key), db::Value(tag)});
  }

  static std::vector<std::string> texts(ui::TaskPanelGroup& group) {
    std::vector<std::string> out;
    for (int i = 0; i < group.ItemCount(); ++i) out.push_back(group.Item(i).Caption());
    return out;
  }

  ui::ListItem& entry(frmControl_Panel& panel, const char* key) {
    ui::ListItem* item = panel.lvwPainel.Find(key);
    EXPECT_NE(item, nullptr) << key;
    return *item;
  }

  ui_test::TestHost host;
};

TEST_F(ControlPanelTest, ShowsEveryFunctionAndTheSecurityShortcuts) {
  frmControl_Panel panel;
  panel.Show();
  EXPECT_EQ(panel.Caption(), "VoqMarn® 5.0 - Painel de Controle");
  EXPECT_EQ(panel.stdBar.BackColor(), ui::RGB(191, 219, 255));

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"PC_APP", "Aprovadores de Compra"},
      {"NCM", "Classificações Fiscais"},
      {"BACKUP", "Cópia de Segurança do Banco de Dados"},
      {"ESTACOES_CAIXA", "Estações de Caixa"},
      {"EXPORTAR", "Exportar"},
      {"FORMULAS_CR_PV", "Fórmulas (CR/PV)"},
      {"SELFCOLOR", "Integração Suvinil SelfColor"},
      {"SITE", "Meus Dados"},
      {"ETIQUETAS", "Modelos de Etiqueta"},
      {"MUNICIPIOS", "Municípios"},
      {"NFE", "Nota Fiscal Eletrônica"},
      {"SETTINGS", "Parâmetros do Sistema"},
      {"SERIES_FISCAIS", "Séries Fiscais"},
      {"USUARIOS", "Usuários e Grupos"},
  };
  std::vector<std::pair<std::string, std::string>> shown;
  for (int i = 1; i <= panel.lvwPainel.ItemCount(); ++i) {
    const ui::ListItem& item = panel.lvwPainel.Item(i);
    shown.emplace_back(item.Key(), item.Text());
    EXPECT_GT(panel.imgList_32.IndexOf(item.Icon()), 0) << item.Key();
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(panel.lvwPainel.View(), ui::lvwIcon);
  EXPECT_EQ(panel.lvwPainel.Icons(), &panel.imgList_32);
  EXPECT_EQ(panel.imgList_32.ImageWidth(), 32);

  ASSERT_EQ(panel.tskPainel.GroupCount(), 2);
  ui::TaskPanelGroup& security = panel.tskPainel.Group(0);
  EXPECT_EQ(security.Caption(), "Segurança");
  EXPECT_EQ(security.ToolTipText(),
            "Fornece atalho às principais atividades de segurança no sistema");
  EXPECT_EQ(texts(security), (std::vector<std::string>{"Criar Novo Usuário", "Criar Novo Grupo",
                                                       "Direitos de Acesso"}));
  for (int i = 0; i < security.ItemCount(); ++i) {
    EXPECT_EQ(security.Item(i).Type(), ui::xtpTaskItemTypeLink);
    EXPECT_GT(security.Item(i).IconIndex(), 0);
  }
  EXPECT_EQ(security.Item(0).Id(), frmControl_Panel::kNewUser);
  EXPECT_EQ(security.Item(1).Id(), frmControl_Panel::kNewGroup);
  // The link with no function does nothing.
  panel.tskPainel.user_click(security.Item(2));
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(ControlPanelTest, ImageIndexIgnoresCaseAndIsMinusOneWhenMissing) {
  frmControl_Panel panel;
  EXPECT_EQ(frmControl_Panel::GetImageIndex(panel.imgList_16, "grupos"), 2);
  EXPECT_EQ(frmControl_Panel::GetImageIndex(panel.imgList_16, "SEGURANCA"), 3);
  EXPECT_EQ(frmControl_Panel::GetImageIndex(panel.imgList_16, "NENHUM"), -1);
}

TEST_F(ControlPanelTest, ConnectionBlockIsTheSessionsAsItStoodAtLoad) {
  Session().Computer = "CAIXA01";
  Session().Server = "servidor.local";
  Session().Database = "voq_empresa";
  db::Connection& session = Session().Connection();
  const std::string pid = session.open("SELECT pg_backend_pid()").Fields(0).Value().text_or_empty();
  ASSERT_NE(pid, conn().open("SELECT pg_backend_pid()").Fields(0).Value().text_or_empty());

  session.begin_transaction();
  frmControl_Panel panel;
  panel.Show();
  session.commit();
  ASSERT_EQ(panel.tskPainel.GroupCount(), 2);
  ui::TaskPanelGroup& info = panel.tskPainel.Group(1);
  EXPECT_EQ(info.Caption(), "Informações Gerais");
  EXPECT_EQ(texts(info),
            (std::vector<std::string>{"Usuário: ANA", "Estação: CAIXA01",
                                      "Conectado a: servidor.local", "Banco de dados: voq_empresa",
                                      "Processo no servidor: " + pid, "Transações abertas: 1"}));
  for (int i = 0; i < info.ItemCount(); ++i)
    EXPECT_EQ(info.Item(i).Type(), ui::xtpTaskItemTypeText);
}

TEST_F(ControlPanelTest, FunctionsOpenTheirFormsWithTheListDisabledMeanwhile) {
  user_right("T_PAINEL", "H");
  frmControl_Panel panel;
  panel.Show();
  struct Case {
    const char* key;
    const char* form;
  };
  for (const Case& c : {Case{"SITE", "frmSite"}, Case{"SETTINGS", "frmControl_Panel_Settings"},
                        Case{"ESTACOES_CAIXA", "frmEstacoes_Caixa"},
                        Case{"ETIQUETAS", "frmControl_Panel_Etiquetas"}}) {
    SCOPED_TRACE(c.key);
    bool list_enabled = true;
    host.on_modal(c.form, [&](ui::Form& f) {
      list_enabled = panel.lvwPainel.Enabled();
      f.Hide();
    });
    panel.lvwPainel.user_double_click(entry(panel, c.key));
    EXPECT_FALSE(list_enabled);
    EXPECT_TRUE(panel.lvwPainel.Enabled());
    EXPECT_TRUE(host.dialogs().empty());
  }

  // The users and groups panel is no dialog: it stays open and the list is usable again.
  panel.lvwPainel.user_double_click(entry(panel, "USUARIOS"));
  ASSERT_NE(Forms().find<frmUsuarios_e_Grupos>(), nullptr);
  EXPECT_TRUE(Forms().find<frmUsuarios_e_Grupos>()->Visible());
  EXPECT_TRUE(panel.lvwPainel.Enabled());

  // The task panel's links open a new user and a new group.
  for (const auto& [id, form] : {std::pair{frmControl_Panel::kNewUser, "frmUsers"},
                                 std::pair{frmControl_Panel::kNewGroup, "frmGroups"}}) {
    SCOPED_TRACE(form);
    bool shown = false;
    host.on_modal(form, [&](ui::Form& f) {
      shown = true;
      f.Hide();
    });
    panel.tskPainel.user_click(frmControl_Panel::kSecurityGroup, id);
    EXPECT_TRUE(shown);
  }
}

TEST_F(ControlPanelTest, EntriesWithoutAFormAnswerWithTheirMessage) {
  group_right("T_BOTAO", "H");  // through a group, on the toolbar button
  frmControl_Panel panel;
  panel.Show();
  struct Case {
    const char* key;
    std::string text;  // empty: nothing is shown
    int icon;
  };
  const Case cases[] = {
      {"NFE", shell::not_available_text("Nota Fiscal Eletrônica"), ui::vbInformation},
      {"SERIES_FISCAIS", shell::not_available_text("Séries Fiscais"), ui::vbInformation},
      {"FORMULAS_CR_PV", shell::not_available_text("Fórmulas (CR/PV)"), ui::vbInformation},
      {"PC_APP", shell::kR1, ui::vbInformation},
      {"NCM", shell::kR1, ui::vbExclamation},
      {"MUNICIPIOS", shell::not_available_text("Municípios"), ui::vbInformation},
      {"EXPORTAR", shell::not_available_text("Exportar"), ui::vbInformation},
      {"BACKUP", shell::not_available_text("Cópia de Segurança do Banco de Dados"),
       ui::vbInformation},
      {"SELFCOLOR", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    host.clear_dialogs();
    if (!c.text.empty()) host.answer(c.text, ui::vbOK);
    panel.lvwPainel.user_double_click(entry(panel, c.key));
    if (c.text.empty()) {
      EXPECT_TRUE(host.dialogs().empty());
    } else {
      ASSERT_EQ(host.dialogs().size(), 1u);
      EXPECT_EQ(host.dialogs()[0].icon, c.icon);
      EXPECT_EQ(host.dialogs()[0].title, core::kAppTitle);
    }
    EXPECT_TRUE(panel.lvwPainel.Enabled());
  }

  // Once an area gives a not-yet-available item an action, the item runs it instead.
  host.clear_dialogs();
  int ran = 0;
  shell::set_control_panel_action("SERIES_FISCAIS", [&] { ++ran; });
  panel.lvwPainel.user_double_click(entry(panel, "SERIES_FISCAIS"));
  shell::set_control_panel_action("SERIES_FISCAIS", nullptr);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(host.dialogs().empty());

  // The maintenance behind the status bar says it is not available until the stock area gives
  // it its window.
  host.clear_dialogs();
  host.answer(shell::not_available_text("Auditoria de Empenhos"), ui::vbOK);
  panel.stdBar.user_double_click_panel(1);
  EXPECT_EQ(host.dialogs().size(), 1u);
  shell::set_control_panel_action("AUDITORIA_EMPENHOS", [&] { ++ran; });
  panel.stdBar.user_double_click_panel(1);
  shell::set_control_panel_action("AUDITORIA_EMPENHOS", nullptr);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(host.dialogs().size(), 1u);

  // With nothing selected a double click does nothing.
  host.clear_dialogs();
  panel.lvwPainel.SetSelectedItem(nullptr);
  panel.lvwPainel_DblClick();
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_TRUE(panel.lvwPainel.Enabled());
}

TEST_F(ControlPanelTest, AUserWithoutTheRightIsRefusedEveryFunction) {
  user_right("T_PAINEL", "H");
  frmControl_Panel panel;
  panel.Show();
  // The right is withdrawn while the panel stays open: read again, it refuses.
  conn().execute("DELETE FROM VOQ_Rights");
  user_right("T_PAINEL", "IEDP");
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* function;
  };
  const Case cases[] = {
      {"form", [&] { panel.lvwPainel.user_double_click(entry(panel, "SITE")); }, "Meus Dados"},
      {"users and groups", [&] { panel.lvwPainel.user_double_click(entry(panel, "USUARIOS")); },
       "Usuários e Grupos"},
      {"form not in this version", [&] { panel.lvwPainel.user_double_click(entry(panel, "NFE")); },
       "Nota Fiscal Eletrônica"},
      {"task link",
       [&] {
         panel.tskPainel.user_click(frmControl_Panel::kSecurityGroup, frmControl_Panel::kNewUser);
       },
       "Criar Novo Usuário"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.clear_dialogs();
    host.answer(std::string("Você não tem permissão para acessar a função \"") + c.function + "\".",
                ui::vbOK);
    c.act();
    ASSERT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(host.dialogs()[0].icon, ui::vbExclamation);
    EXPECT_TRUE(panel.lvwPainel.Enabled());
  }
  EXPECT_EQ(Forms().find<frmUsuarios_e_Grupos>(), nullptr);
}

TEST_F(ControlPanelTest, TheRightIsAnHOnAnItemOrButtonThatRunsThePanel) {
  struct Case {
    const char* what;
    bool group;
    const char* key;
    const char* tag;
    bool allowed;
  };
  const Case cases[] = {
      {"no row", false, nullptr, nullptr, false},
      {"own row on the menu item", false, "T_PAINEL", "HIEDP", true},
      {"group row on the toolbar button", true, "t_botao", "H", true},
      {"lower-case letter", false, "T_PAINEL", "h", false},
      {"right on another item", false, "T_OUTRO", "H", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute("DELETE FROM VOQ_Rights");
    if (c.key != nullptr) c.group ? group_right(c.key, c.tag) : user_right(c.key, c.tag);
    EXPECT_EQ(shell::user_may_use_control_panel(Session().Connection(), kUser), c.allowed);
  }
  // Another user's right is not this user's.
  conn().execute("DELETE FROM VOQ_Rights");
  user_right("T_PAINEL", "H");
  EXPECT_FALSE(shell::user_may_use_control_panel(Session().Connection(), "U2"));
}

}  // namespace
