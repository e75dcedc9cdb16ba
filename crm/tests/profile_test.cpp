// The customer profile checklist: how each type's answer is shown and stored, and the save that
// inserts one numbered row per active item once and updates them afterwards.
#include <gtest/gtest.h>

#include "crm/profile/profile_store.h"
#include "crm/screens/profile/frmCustomer_CRM_Dicionario.h"
#include "crm/tests/crm_fixture.h"
#include "platform/vb/regional.h"

namespace crm::test {
namespace {

TEST(ProfileAnswers, EachTypeIsStoredAndShownInItsForm) {
  // The separator is process-wide state set through vb::set_regional, so line order matters: it
  // must be a comma before any DC or IT text is parsed, and the default goes back at the end so
  // later tests don't inherit it.
  vb::Regional brazil;
  brazil.decimal_separator = ',';
  vb::set_regional(brazil);
  struct Case {
    const char* type;
    const char* typed;
    const char* stored;
    const char* shown;
  } cases[] = {
      {"OK", "1", "1", "1"},
      {"BO", "SIM", "1", "SIM"},
      {"BO", "talvez", "", "NÃO"},
      {"DT", "25/12/2024", "2024-12-25", "25/12/2024"},
      {"DT", "", "", ""},
      {"DC", "12,345", "12,34", "12,34"},
      {"DC", "abc", "0", "0"},
      {"IT", "7,9", "7", "7"},
      {"TX", "  livre  ", "livre", "livre"},
  };
  // Both directions are checked on their own: shown_answer gets the expected stored text, not the
  // result of stored_answer. "talvez" is stored as empty and that empty text is shown as "NÃO";
  // "7,9" becomes "7", cut and not rounded to 8.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.typed);
    EXPECT_EQ(stored_answer(c.type, c.typed).value_or("<none>"), c.stored);
    EXPECT_EQ(shown_answer(c.type, c.stored), c.shown);
  }
  // An unknown type gives no value at all, which differs from the empty text stored for an empty
  // date.
  EXPECT_FALSE(stored_answer("ZZ", "x").has_value());
  vb::set_regional(vb::Regional{});
}

class ProfileTest : public CrmTest {};

TEST_F(ProfileTest, TheFirstSaveInsertsEveryActiveItemAndTheNextUpdatesThem) {
  conn().execute(
      "INSERT INTO CRM_Dicionario (crmdc_id, crmdc_nome, crmdc_grupo, crmdc_tipo, crmdc_ordem,"
      " crmdc_inativo) VALUES (1, 'Tem site', 'Geral', 'BO', 1, 0), (2, 'Fundação', 'Geral', 'DT',"
      " 2, 0), (3, 'Visitado', 'Comercial', 'OK', 3, 0), (4, 'Antigo', 'Geral', 'TX', 4, 1)");
  frmCustomer_CRM_Dicionario f;
  f.Show();
  f.VoqLoad("01000042");
  // Four items are defined but item 4 has crmdc_inativo = 1, so the list holds three.
  ASSERT_EQ(f.rptCheck.Records().Count(), 3);
  EXPECT_EQ(f.rptCheck.Records().Record(0).Item(1).Value().text_or_empty(), "NÃO");
  f.rptCheck.Records().Record(1).Item(1).SetValue(db::Value("25/12/2024"));
  f.rptCheck.Records().Record(2).Item(1).SetChecked(true);
  host.answer("Ficha perfil salva com sucesso.", ui::vbOK);
  f.cmdSave_Click();
  // The untouched BO item is saved too, as 0, so each listed item has its row after one save.
  EXPECT_EQ(scalar("SELECT string_agg(ccrmd_id || ':' || ccrmd_crmdc_id || '=' || ccrmd_valor, ','"
                   " ORDER BY ccrmd_crmdc_id) FROM Customer_CRM_Dicionario"),
            "1:1=0,2:2=2024-12-25,3:3=1");
  frmCustomer_CRM_Dicionario g;
  g.Show();
  g.VoqLoad("01000042");
  EXPECT_EQ(g.rptCheck.Records().Record(1).Item(1).Value().text_or_empty(), "25/12/2024");
  g.rptCheck.Records().Record(0).Item(1).SetValue(db::Value("SIM"));
  host.answer("Ficha perfil salva com sucesso.", ui::vbOK);
  g.cmdSave_Click();
  // The ids are still 1 to 3 and no pair is repeated, which shows that the second save updated the
  // rows; another insert would lengthen this string.
  EXPECT_EQ(scalar("SELECT string_agg(ccrmd_id || ':' || ccrmd_crmdc_id || '=' || ccrmd_valor, ','"
                   " ORDER BY ccrmd_crmdc_id) FROM Customer_CRM_Dicionario"),
            "1:1=1,2:2=2024-12-25,3:3=1");
}

}  // namespace
}  // namespace crm::test
