// The supplier mass change on the real database: its refusals (nothing ticked, no edit right,
// unfilled choices, No to the confirmation) write nothing; a confirmed change writes exactly
// the ticked columns of every listed supplier in one transaction, and a supplier the server
// refuses leaves every supplier as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "registers/screens/supplier/frmDistributor_Mass_Change.h"
#include "registers/tests/supplier_browser_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace {

using registers::frmDistributor_Mass_Change;
using supplier_browser_test::SupplierTest;
using Strings = std::vector<std::string>;

constexpr const char* kConfirm =
    "Confirma a alteração dos fornecedores marcados conforme os dados informados?";

class SupplierMassChangeTest : public SupplierTest {
 protected:
  void SetUp() override {
    SupplierTest::SetUp();
    conn().execute_script(
        "INSERT INTO Ramos (ramo_pkey, ramo_desc) VALUES ('R1', 'Varejo');"
        "INSERT INTO Installmenting (tall_pkey, tall_code, tall_desc) VALUES ('T1', '001',"
        " '30 dias');"
        "INSERT INTO Carrier (carr_pkey, carr_desc) VALUES ('01000007', 'Rápido Sul');");
    for (const char* code : {"000001", "000002", "000003"})
      add_supplier(code, std::string("Fornecedor ") + code,
                   {{"dist_ramo_fkey", db::Value("R1")},
                    {"dist_criticidade", db::Value(1)},
                    {"dist_city", db::Value("Campinas")},
                    {"dist_lead_time", db::Value(9)},
                    {"dist_expo_date", db::Value(vb::DateTime::from_parts(2026, 1, 2))},
                    {"dist_birt_date", db::Value(vb::DateTime::from_parts(1980, 5, 1))}});
    saved_ = security::set_pending_dialog_factory({});
    security::register_pending_dialog();
  }
  void TearDown() override {
    Forms().unload<frmDistributor_Mass_Change>();
    security::set_pending_dialog_factory(std::move(saved_));
    SupplierTest::TearDown();
  }

  frmDistributor_Mass_Change& open(Strings keys = {"01000001", "01000002"}) {
    Forms().unload<frmDistributor_Mass_Change>();
    frmDistributor_Mass_Change& f = Forms().get<frmDistributor_Mass_Change>();
    f.Load();
    for (std::string& k : keys) f.Add_Distributor(k);
    f.Show();
    return f;
  }
  static void tick(ui::CheckBox& box) { box.user_click(); }
  // Salvar; with `pending`, the authorisation dialog must come and is closed: the items it
  // listed.
  Strings save(frmDistributor_Mass_Change& f, bool pending = false) {
    Strings rows;
    if (pending)
      host.on_modal<frmSecurity_Pendencias>([&rows](frmSecurity_Pendencias& d) {
        for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
          rows.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
        d.cmdSair.user_click();
      });
    f.cmdSalvar.user_click();
    return rows;
  }
  std::string suppliers() {
    return scalar(
        "SELECT string_agg(dist_code || ':' || COALESCE(btrim(dist_status), '-') || ':' ||"
        " COALESCE(dist_ramo_fkey, '-') || ':' || COALESCE(dist_carr_fkey, '-') || ':' ||"
        " COALESCE(dist_tall_fkey, '-') || ':' ||"
        " COALESCE(to_char(dist_birt_date, 'YYYY-MM-DD'), '-') || ':' ||"
        " COALESCE(dist_criticidade::text, '-') || ':' || COALESCE(dist_ipi_padrao::text, '-') ||"
        " ':' || COALESCE(dist_lead_time::text, '-') || ':' || COALESCE(dist_city, '-') || ':' ||"
        " COALESCE(dist_cuse_fkey, '-') || ':' || COALESCE(to_char(dist_expo_date, 'YYYY'), '-'),"
        " ',' ORDER BY dist_code) FROM Distributor");
  }
  static constexpr const char* kUnchanged =
      "000001:2:R1:-:-:1980-05-01:1:0.0000:9.0000:Campinas:-:2026,"
      "000002:2:R1:-:-:1980-05-01:1:0.0000:9.0000:Campinas:-:2026,"
      "000003:2:R1:-:-:1980-05-01:1:0.0000:9.0000:Campinas:-:2026";

  PendingDialogFactory saved_;
};

TEST_F(SupplierMassChangeTest, OpensWithItsListsAndEveryValueControlDisabled) {
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = 'MODERADA' WHERE sett_pkey = 'DIST_CRITICIDADE_2'");
  frmDistributor_Mass_Change& f = open({"01000001", "01000001"});
  EXPECT_EQ(f.CountDistributor(), 2);  // a key given twice counts twice
  EXPECT_EQ(f.cboSituacao.ListCount(), 2);
  EXPECT_EQ(f.cboSituacao.ListIndex(), -1);
  EXPECT_EQ(f.cboCriticidade.List(0), "<INDEFINIDO>");
  EXPECT_EQ(f.cboCriticidade.List(2), "2 - MODERADA");
  EXPECT_EQ(f.cboCriticidade.List(3), "3 - BAIXA");
  EXPECT_EQ(f.cboRamo.ListCount(), 2);
  EXPECT_FALSE(f.txtLeadTime.Enabled());
  tick(f.chkLead_Time);
  EXPECT_TRUE(f.txtLeadTime.Enabled());
  EXPECT_FALSE(f.dtpNascimento.Value().has_value());
  // A list longer than 32,767 keys is still a list.
  std::string key = "01000001";
  for (int i = 0; i < 40000; ++i) f.Add_Distributor(key);
  EXPECT_EQ(f.CountDistributor(), 40002);
}

TEST_F(SupplierMassChangeTest, RefusalsWriteNothingAndKeepTheWindowOpen) {
  struct Case {
    const char* name;
    std::function<void(frmDistributor_Mass_Change&)> act;
    Strings pending;
  } cases[] = {
      {"nothing ticked",
       [this](frmDistributor_Mass_Change&) {
         host.answer("Nenhum campo foi marcado para alteração. Informe ao menos um.", ui::vbOK);
       },
       {}},
      {"every unfilled choice, in order",
       [](frmDistributor_Mass_Change& f) {
         tick(f.chkCriticidade);
         f.cboCriticidade.SetListIndex(-1);
         tick(f.chkCondPagto);
         f.cboCondPagto.SetListIndex(-1);
         tick(f.chkTransportadora);
         tick(f.chkSituacao);
       },
       {"A Situação foi marcada para alteração mas não foi informada.",
        "A Transportadora foi marcada para alteração mas não foi informada.",
        "A Condição de Pagamento foi marcada para alteração mas não foi informada.",
        "A Criticidade foi marcada para alteração mas não foi informada."}},
      {"a typed carrier code no carrier has",
       [](frmDistributor_Mass_Change& f) {
         tick(f.chkTransportadora);
         f.perCarrier.user_type("99");
         f.perCarrier.RaiseLookup(ui::kLookupCode);
       },
       {"A Transportadora foi marcada para alteração mas não foi informada."}},
      {"No to the confirmation",
       [this](frmDistributor_Mass_Change& f) {
         tick(f.chkRamo);
         host.answer(kConfirm, ui::vbNo);
       },
       {}},
      {"no edit right on the supplier record",
       [this](frmDistributor_Mass_Change& f) {
         conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HIDP'");
         tick(f.chkRamo);
         host.answer(ui::vbOK);  // "Acesso Negado."
       },
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    frmDistributor_Mass_Change& f = open();
    k.act(f);
    EXPECT_EQ(save(f, !k.pending.empty()), k.pending);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(suppliers(), kUnchanged);
    host.clear_dialogs();
  }
}

TEST_F(SupplierMassChangeTest, WritesExactlyTheTickedColumnsOfEveryListedSupplier) {
  frmDistributor_Mass_Change& f = open({"01000001", "01000002", "01000002"});
  tick(f.chkSituacao);
  f.cboSituacao.SetListIndex(1);  // Inativo
  tick(f.chkRamo);                // the blank entry: no line of business
  tick(f.chkNascimento);          // left empty: no date
  tick(f.chkCriticidade);
  f.cboCriticidade.SetListIndex(2);  // "2 - MÉDIA"
  tick(f.chkIPI_Padrao);             // left empty: 0
  tick(f.chkLead_Time);
  f.txtLeadTime.SetValue(15);
  tick(f.chkTransportadora);
  f.perCarrier.user_type("7");
  f.perCarrier.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perCarrier.Description(), "Rápido Sul");
  tick(f.chkCondPagto);
  f.cboCondPagto.SetListIndex(1);
  host.answer(kConfirm, ui::vbYes);
  host.answer("Os fornecedores selecionados foram alterados com sucesso!", ui::vbOK);
  EXPECT_EQ(save(f), Strings{});
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(suppliers(),
            "000001:10:-:01000007:T1:-:2:0.0000:15.0000:Campinas:0000000001:-,"
            "000002:10:-:01000007:T1:-:2:0.0000:15.0000:Campinas:0000000001:-,"
            "000003:2:R1:-:-:1980-05-01:1:0.0000:9.0000:Campinas:-:2026");
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor WHERE dist_upda_date IS NOT NULL"), "2");
}

TEST_F(SupplierMassChangeTest, ASupplierTheServerRefusesLeavesEverySupplierAsItWas) {
  conn().execute(
      "ALTER TABLE Distributor ADD CONSTRAINT no_inactive_third"
      " CHECK (dist_pkey <> '01000003' OR btrim(dist_status) <> '10')");
  frmDistributor_Mass_Change& f = open({"01000001", "01000002", "01000003"});
  tick(f.chkSituacao);
  f.cboSituacao.SetListIndex(1);
  host.answer(kConfirm, ui::vbYes);
  host.answer(ui::vbOK);  // the failure, nothing saved
  save(f);
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(suppliers(), kUnchanged);
}

}  // namespace
