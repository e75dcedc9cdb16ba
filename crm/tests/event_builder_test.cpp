// The event builder: what a new event is bound to and takes its party from, the columns an
// insert and an update write, the participants rewritten whole, nothing half-written, the
// number taken by two workstations at once, deletion with the dependants and the copy of a
// budget's events to its sales order.
#include <gtest/gtest.h>

#include <set>

#include "crm/events/Cls_CRM.h"
#include "crm/tests/crm_fixture.h"
#include "platform/vb/dates.h"

namespace crm::test {
namespace {

class EventBuilderTest : public CrmTest {
 protected:
  std::string column(const std::string& key, const std::string& col) {
    return scalar("SELECT " + col + "::text FROM CRM_Follow_Up WHERE crmf_pkey = $1",
                  {db::Value(key)});
  }
};

TEST_F(EventBuilderTest, ANewEventIsBoundToItsFirstDocumentAndTakesThePartyFromIt) {
  struct Case {
    const char* name;
    std::function<void(Cls_CRM&)> set;
    const char* bound_column;  // nullptr: a free event
    const char* customer;
    const char* supplier;
  } cases[] = {
      {"order wins over the customer set",
       [](Cls_CRM& b) {
         // No such customer is in the fixture, so 01000042 in the result can only have come from
         // the order.
         b.Crmf_Cust_Fkey = "01999999";
         b.Crmf_Vivi_Fkey = "PV1";
       },
       "crmf_vivi_fkey", "01000042", "<null>"},
      {"service order before the sales order",
       [](Cls_CRM& b) {
         // Both keys are set, the sales order first, yet only the service order's column may be
         // filled: precedence does not follow the order of assignment.
         b.Crmf_Vivi_Fkey = "PV1";
         b.Crmf_Oser_Fkey = "OS1";
       },
       "crmf_oser_fkey", "01000042", "<null>"},
      {"production order has no party",
       [](Cls_CRM& b) {
         // The supplier set by hand is dropped as well, because the document decides the party
         // even when it has none to give.
         b.Crmf_Pror_Fkey = "OP1";
         b.Crmf_Dist_Fkey = "01000077";
       },
       "crmf_pror_fkey", "<null>", "<null>"},
      {"purchase order gives its supplier", [](Cls_CRM& b) { b.Crmf_Buyo_Fkey = "PC1"; },
       "crmf_buyo_fkey", "<null>", "01000077"},
      {"a document key without row binds it without a party",
       [](Cls_CRM& b) { b.Crmf_Sebu_Fkey = "NAO-EXISTE"; }, "crmf_sebu_fkey", "<null>", "<null>"},
      {"supplier event without customer", [](Cls_CRM& b) { b.Crmf_Dist_Fkey = "01000077"; },
       nullptr, "<null>", "01000077"},
  };
  const char* documents[] = {"crmf_oser_fkey", "crmf_vivi_fkey", "crmf_sebu_fkey",
                             "crmf_fiou_fkey", "crmf_buyo_fkey", "crmf_pror_fkey",
                             "crmf_topa_fkey", "crmf_tore_fkey"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cls_CRM builder;
    c.set(builder);
    builder.Crmf_Assunto = "x";
    const std::string key = builder.AddEvent("", kSystemUser);
    // 36 is the length of a GUID written with its hyphens.
    ASSERT_EQ(key.size(), 36u);
    // The comparison demands a filled column exactly where the case names it, and NULL in the
    // other documents. For the free event bound_column is null, so the right side is false
    // throughout and all eight must be NULL.
    for (const char* doc : documents)
      EXPECT_EQ(column(key, doc) != "<null>", c.bound_column && std::string(doc) == c.bound_column)
          << doc;
    EXPECT_EQ(column(key, "crmf_cust_fkey"), c.customer);
    EXPECT_EQ(column(key, "crmf_dist_fkey"), c.supplier);
    // The second argument of AddEvent sets the owner, while the updating user is still the one
    // logged in.
    EXPECT_EQ(column(key, "crmf_owner_cuse_fkey"), kSystemUser);
    EXPECT_EQ(column(key, "crmf_upda_cuse_fkey"), kAna);
  }
}

// Without a start the end is not kept either, and the occupation flag is stored as 0 although it
// was asked for. Priority 2 is written as B, the value keeps its four decimals, and the owner
// falls back to the user logged in.
TEST_F(EventBuilderTest, DatesPriorityResponsibleAndValueAreWrittenAsTheRulesSay) {
  Cls_CRM undated;
  undated.crmf_data_termino = vb::DateTime::from_parts(2024, 5, 10, 9, 0);
  undated.Crmf_Prioridade = 2;
  undated.Crmf_Gera_Ocupacao = true;
  undated.Crmf_Valor = *vb::Currency::parse("12.3456");
  undated.Crmf_Assunto = "  Visita  ";
  const std::string a = undated.AddEvent("");
  EXPECT_EQ(column(a, "crmf_data_inicio"), "<null>");
  EXPECT_EQ(column(a, "crmf_data_termino"), "<null>");
  EXPECT_EQ(column(a, "crmf_prioridade"), "B");
  EXPECT_EQ(column(a, "crmf_gera_ocupacao"), "0");
  EXPECT_EQ(column(a, "crmf_valor"), "12.3456");
  EXPECT_EQ(column(a, "crmf_assunto"), "Visita");
  EXPECT_EQ(column(a, "crmf_owner_cuse_fkey"), kAna);

  Cls_CRM dated;
  dated.crmf_data_inicio = vb::DateTime::from_parts(2024, 5, 10, 14, 0);
  dated.Crmf_Prioridade = 5;
  dated.Crmf_Para_Empl_Fkey = kBrunoEmployee;
  dated.Crmf_Gera_Ocupacao = true;
  const std::string b = dated.AddEvent("");
  EXPECT_EQ(column(b, "crmf_data_inicio"), "2024-05-10 14:00:00");
  // With a start but no end, the end is the zero date of Visual Basic, not NULL.
  EXPECT_EQ(column(b, "crmf_data_termino"), "1899-12-30 00:00:00");
  // Priority 5 has no letter, so NULL is stored instead of an error.
  EXPECT_EQ(column(b, "crmf_prioridade"), "<null>");
  EXPECT_EQ(column(b, "crmf_gera_ocupacao"), "1");
  // The numbers grow with each event.
  EXPECT_EQ(std::stol(column(b, "crmf_id")), std::stol(column(a, "crmf_id")) + 1);
}

// A key passed to AddEvent selects an update. The second builder carries another document, another
// customer and another owner, and all three must be ignored, while the subject and the priority
// change.
TEST_F(EventBuilderTest, AnUpdateRewritesValuesAndParticipantsButNeverTheBindingOrOwner) {
  Cls_CRM first;
  first.Crmf_Vivi_Fkey = "PV1";
  first.Crmf_Assunto = "Primeiro";
  for (const char* e : {kAnaEmployee, kBrunoEmployee, kCarlaEmployee})
    first.Add_Participante({"", "", e});
  const std::string key = first.AddEvent("", kSystemUser);
  ASSERT_EQ(count("CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey = $1", {db::Value(key)}), 3);

  Cls_CRM second;
  second.Crmf_Oser_Fkey = "OS1";
  second.Crmf_Cust_Fkey = "01999999";
  second.Crmf_Assunto = "Segundo";
  second.Crmf_Prioridade = 1;
  // An empty employee key is stored as NULL, so someone outside the register can take part by
  // address alone. The three earlier participants must go, which leaves one row.
  second.Add_Participante({"Sem cadastro", "fora@x.com.br", ""});
  EXPECT_EQ(second.AddEvent(key, kBruno), key);
  EXPECT_EQ(column(key, "crmf_assunto"), "Segundo");
  EXPECT_EQ(column(key, "crmf_prioridade"), "A");
  EXPECT_EQ(column(key, "crmf_vivi_fkey"), "PV1");
  EXPECT_EQ(column(key, "crmf_oser_fkey"), "<null>");
  EXPECT_EQ(column(key, "crmf_cust_fkey"), "01000042");
  EXPECT_EQ(column(key, "crmf_owner_cuse_fkey"), kSystemUser);
  EXPECT_EQ(scalar("SELECT COALESCE(crmp_empl_fkey, '<null>') || ' ' || crmp_email FROM"
                   " CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey = $1",
                   {db::Value(key)}),
            "<null> fora@x.com.br");
  EXPECT_EQ(count("CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey = $1", {db::Value(key)}), 1);

  // With none, none is left.
  Cls_CRM third;
  // An update replaces the participant list even when the builder holds none, so a caller must add
  // again those it wants to keep.
  third.Crmf_Assunto = "Terceiro";
  EXPECT_EQ(third.AddEvent(key), key);
  EXPECT_EQ(count("CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey = $1", {db::Value(key)}), 0);
}

// The empty result is the caller's only sign that nothing was updated. The participant is there to
// show that no orphan row is written for an event that does not exist.
TEST_F(EventBuilderTest, AnUpdateOfAMissingKeyWritesNothingAndSaysSo) {
  Cls_CRM builder;
  builder.Crmf_Assunto = "Fantasma";
  builder.Add_Participante({"", "", kAnaEmployee});
  EXPECT_EQ(builder.AddEvent("NAO-EXISTE"), "");
  EXPECT_EQ(count("CRM_Follow_Up_Participantes"), 0);
  EXPECT_EQ(count("CRM_Follow_Up"), 0);
}

TEST_F(EventBuilderTest, AFailingParticipantLeavesNoEventBehind) {
  // The trigger makes the database refuse the participant row, which forces a failure within the
  // save. The exception must reach the caller, and the count of zero shows that the event itself
  // was not kept.
  conn().execute_script(
      "CREATE FUNCTION refuse_participant() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'recusado'; END $$;"
      "CREATE TRIGGER refuse BEFORE INSERT ON CRM_Follow_Up_Participantes"
      " FOR EACH ROW EXECUTE FUNCTION refuse_participant();");
  Cls_CRM builder;
  builder.Crmf_Assunto = "Com participante";
  builder.Add_Participante({"", "", kAnaEmployee});
  EXPECT_ANY_THROW(builder.AddEvent(""));
  EXPECT_EQ(count("CRM_Follow_Up"), 0);
}

TEST_F(EventBuilderTest, TenWorkstationsSavingAtOnceNeverShareANumber) {
  // Each workstation saves through its own connection, so the numbers are contested in the
  // database. Ten workstations with three events each make 30 rows; 30 distinct numbers then mean
  // that none was given twice.
  run_on_workstations(10, [](int, db::Connection& c) {
    for (int i = 0; i < 3; ++i) {
      Cls_CRM builder(c);
      builder.Crmf_Assunto = "Corrida";
      builder.AddEvent("", kSystemUser);
    }
  });
  EXPECT_EQ(count("CRM_Follow_Up"), 30);
  EXPECT_EQ(count("(SELECT DISTINCT crmf_id FROM CRM_Follow_Up) ids"), 30);
}

TEST_F(EventBuilderTest, DeletingAnEventRemovesItsDependantsFirst) {
  Cls_CRM builder;
  builder.Crmf_Assunto = "Apagar";
  builder.Add_Participante({"", "", kBrunoEmployee});
  const std::string key = builder.AddEvent("");
  conn().execute(
      "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey) VALUES ('A1', $1);"
      "",
      {db::Value(key)});
  // The extension row refers to the event by its number, not its key, so the number is selected
  // from the event just created.
  conn().execute(
      "INSERT INTO CRM_follow_Up_Extensao (crmxt_pkey, crmxt_crmf_id) SELECT 'X1', crmf_id FROM"
      " CRM_Follow_Up WHERE crmf_pkey = $1",
      {db::Value(key)});
  EXPECT_TRUE(Cls_CRM().Delete_Event(key));
  // Counts cannot be negative, so a sum of zero means that all four tables are empty.
  EXPECT_EQ(count("CRM_Follow_Up") + count("CRM_Follow_Up_Alert") +
                count("CRM_Follow_Up_Participantes") + count("CRM_follow_Up_Extensao"),
            0);
  // The second call finds no event and must report false.
  EXPECT_FALSE(Cls_CRM().Delete_Event(key));
}

// The originals belong to Bruno, are worth 50 and have an alert each. A copy belongs to the user
// logged in, has value 0, no alert and no link to the budget, but keeps its priority, participant
// and memo text.
TEST_F(EventBuilderTest, ABudgetsEventsAreCopiedToItsOrderInTheOrderOfTheirNumbers) {
  for (const char* subject : {"Primeiro", "Segundo"}) {
    Cls_CRM e;
    e.Crmf_Sebu_Fkey = "ORC1";
    e.Crmf_Assunto = subject;
    e.Crmf_Memo = "Ligar amanhã";
    e.Crmf_Valor = *vb::Currency::parse("50");
    e.Crmf_Prioridade = 1;
    e.Add_Participante({"", "bruno@x.com.br", kBrunoEmployee});
    const std::string key = e.AddEvent("", kBruno);
    conn().execute(
        "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey) VALUES (NEWID(), $1)",
        {db::Value(key)});
  }
  Cls_CRM().Copy_CRM_From_Sebu_To_Vivi("ORC1", "PV1");
  // Numbers are ordered as numerics because as text "10" would come before "9". The participant
  // subquery may return only one row, which holds because each event was given a single
  // participant.
  db::Recordset rs = conn().open(
      "SELECT crmf_assunto, crmf_owner_cuse_fkey, crmf_valor, crmf_prioridade, crmf_sebu_fkey,"
      " crmf_cust_fkey, crmf_memo, (SELECT count(*) FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey ="
      " crmf_pkey), (SELECT crmp_empl_fkey FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey ="
      " crmf_pkey) FROM CRM_Follow_Up WHERE crmf_vivi_fkey = 'PV1' ORDER BY crmf_id::numeric");
  std::vector<std::string> subjects;
  for (; !rs.EOF_(); rs.MoveNext()) {
    subjects.push_back(rs.Fields(0).Value().text_or_empty());
    EXPECT_EQ(rs.Fields(1).Value().text_or_empty(), kAna);
    EXPECT_EQ(rs.Fields(2).Value().to_double(), 0.0);
    EXPECT_EQ(rs.Fields(3).Value().text_or_empty(), "A");
    EXPECT_TRUE(rs.Fields(4).Value().is_null());
    EXPECT_EQ(rs.Fields(5).Value().text_or_empty(), "01000042");
    const std::string memo = rs.Fields(6).Value().text_or_empty();
    // rfind from position 0 equals 0 only when the memo starts with this text. What follows the
    // prefix varies with the moment of the copy, so just the beginning and the original memo after
    // the blank line are checked.
    EXPECT_EQ(memo.rfind("** IMPORTADO AUTOMATICAMENTE DO ORÇAMENTO NÚMERO: 0000000301 ÀS ", 0), 0u)
        << memo;
    EXPECT_NE(memo.find("\r\n\r\nLigar amanhã"), std::string::npos);
    EXPECT_EQ(rs.Fields(7).Value().to_long(), 0);
    EXPECT_EQ(rs.Fields(8).Value().text_or_empty(), kBrunoEmployee);
  }
  // This also fails when no event was copied, a case in which the loop above would check nothing.
  EXPECT_EQ(subjects, (std::vector<std::string>{"Primeiro", "Segundo"}));
}

}  // namespace
}  // namespace crm::test
