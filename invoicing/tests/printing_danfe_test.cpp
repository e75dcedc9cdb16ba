// The DANFE print: the template's instalments, memo, body switches and barcode text; the PDF
// copy beside the authorised XML (written once); the print mark only for a print that really
// happened; the NFC-e through the connector; service documents handed to the RPS or NFS-e.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/interop/Cls_Interop.h"
#include "core/interop/mod_api.h"
#include "core/tests/connector_standin.h"
#include "fiscal/nfe/tests/nfe_document_fixture.h"
#include "invoicing/printing/nota_fiscal_print.h"
#include "invoicing/tests/printing_fixture.h"
#include "platform/reports/printer.h"

namespace invoicing::printing::test {
namespace {

// All documents of this fixture get this key unless a test changes it, and the PDF copy is named
// after it.
constexpr const char* kKey = "35260112345678000199550010000001231000001234";

class PrintingDanfeTest : public PrintingTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    // The series decides the kind of print: model 55 is laid out as a DANFE, 65 goes the way of
    // the NFC-e, and NFSE is a service document. BOL is a payment type collected by a bank and DIN
    // is not, which decides about slips.
    conn().execute_script(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('1', '55'), ('65', '65'),"
        " ('S', 'NFSE');"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_cobr_bancaria) VALUES"
        " ('BOL', 'Boleto', 1), ('DIN', 'Dinheiro', 0);"
        "INSERT INTO Customer (cust_pkey) VALUES ('C1'), ('01000000') ON CONFLICT DO NOTHING;");
    // Called for its effect: it puts the authorised folder in place, and without that the print
    // cannot keep its copy.
    authorised();
  }
  // The extra columns and values are pasted into the statement, so both texts start with a comma,
  // list the same columns in the same order and carry their own SQL quotes. Both marks start at 0.
  void document(const std::string& key, const std::string& series = "1",
                const std::string& extra_columns = "", const std::string& extra_values = "") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_site, fiou_date,"
        " fiou_docu_numb, fiou_nfe_chave_acesso, fiou_cust_fkey, fiou_cust_desc, fiou_nfe_danfe,"
        " fiou_nfe_email, fiou_bill_adrr, fiou_bill_numb, fiou_bill_neib, fiou_bill_city,"
        " fiou_bill_stat" +
            extra_columns +
            ") VALUES ($1, $2, '001', '2026-01-15', '0000000123',"
            " $3, 'C1', 'Cliente Um', 0, 0, 'Rua A', '10', 'Centro', 'Campinas', 'SP'" +
            extra_values + ")",
        {db::Value(key), db::Value(series), db::Value(kKey)});
  }
  // Title i is due 30 * i days after 31 January 2026 and is worth 1000.5 * i, so title 1 falls on
  // 2 March with 1,000.50. Adding 100 keeps the keys at three digits, so T101 to T114 also sort
  // correctly as text. A test with titles on several documents needs a prefix for each, because
  // the keys would collide.
  void titles(const std::string& doc, int count, const char* payment = "BOL",
              const std::string& prefix = "T") {
    for (int i = count; i >= 1; --i) {  // written backwards: the order comes from the due dates
      conn().execute(
          "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_acpa_fkey,"
          " tore_orig_due__date, tore_valu) VALUES ($1, $2, $3, DATE '2026-01-31' + $4::int, $5)",
          {db::Value(prefix + std::to_string(100 + i)), db::Value(doc), db::Value(payment),
           db::Value(static_cast<long>(i * 30)), db::Value(1000.5 * i)});
    }
  }
  // The flag for slips is a copy here, so what the print does to it is lost; the mirror test calls
  // Print_DANFE directly to see it.
  void print(const std::string& key, bool slips = false, bool prepare_only = false,
             const std::string& folder = "", bool mirror = false) {
    Print_DANFE(key, slips, prepare_only, folder, mirror);
  }
  // Returns the source of the formula and not its value, so a text literal comes with its quotes:
  // an empty text reads "''".
  std::string formula(const char* name) {
    frmPreview_Crystal* p = last_preview();
    if (p == nullptr || !p->report()) return "<no preview>";
    return p->report()->FormulaText(name);
  }
  // Gives the print mark and the e-mail mark as one text, such as "1/0".
  std::string flags(const std::string& key) {
    return scalar(
        "SELECT fiou_nfe_danfe || '/' || fiou_nfe_email FROM Fiscal_Document_Out"
        " WHERE fiou_pkey = $1",
        {db::Value(key)});
  }
  fs::path pdf() const {
    // The month folder follows the document date, 15 January 2026.
    return transmitter() / "Enviado" / "Autorizados" / "202601" /
           (std::string(kKey) + "-procNFe.pdf");
  }
};

// More titles than the twelve instalments shown, plus one that must be skipped, check selection,
// order and slips in a single print.
TEST_F(PrintingDanfeTest, TwelveOfFourteenTitlesInDueOrderWithSlipsAndAKeptPdf) {
  document("NF1");
  titles("NF1", 14);
  // A title born from a renegotiation of the document's titles is no instalment of it.
  conn().execute_script(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_acpa_fkey,"
      " tore_orig_due__date, tore_valu) VALUES ('T000', 'NF1', 'BOL', '2026-01-01', 9);"
      "INSERT INTO Account_ToReceive_Renegotiation (rere_new__tore_fkey) VALUES ('T000');");
  authorised();
  print("NF1", true);
  ASSERT_EQ(previews(), std::vector<std::string>{"DANFE - PREVIEW"});
  // Title 12 is due 360 days after 31 January 2026, which is 26 January 2027, and is worth 12 *
  // 1000.5 = 12,006.00. Finding it in the last place shows that the due dates, not the order of
  // insertion, arrange the titles.
  EXPECT_EQ(formula("f_dup_vencto_1"), "'02/03/2026'");
  EXPECT_EQ(formula("f_dup_valor_1"), "'1.000,50'");
  EXPECT_EQ(formula("f_dup_vencto_12"), "'26/01/2027'");
  EXPECT_EQ(formula("f_dup_valor_12"), "'12.006,00'");
  EXPECT_EQ(formula("f_codbar_chave_acesso"), "'" + std::string(kKey) + "'");
  EXPECT_EQ(formula("f_sem_validade"), "'0'");
  // Slips for the twelve shown, into the authorised folder; 13 and 14 have none.
  ASSERT_EQ(boletos.size(), 12u);
  EXPECT_EQ(boletos.front(), "T101");
  EXPECT_EQ(boletos.back(), "T112");
  // Joining an empty name adds the closing separator; paths with and without it compare as
  // different, so the slips are handed the folder in that form.
  EXPECT_EQ(fs::path(boleto_folders.front()), authorised() / "");
  EXPECT_EQ(output_->written, std::vector<std::string>{std::string(kKey) + "-procNFe.pdf"});
  // Printing sets the first mark and leaves the e-mail mark alone.
  EXPECT_EQ(flags("NF1"), "1/0");
  const std::string text = last_preview()->crxViewer.Text();
  EXPECT_NE(text.find("12: 26/01/2027  12.006,00"), std::string::npos) << text;

  // A reprint keeps the copy there, in whatever letter case it was written.
  fs::rename(pdf(), authorised() / (std::string(kKey) + "-procNFE.pdf"));
  // The content is replaced by a known word, so a copy written again would be noticed even under
  // the same name.
  std::ofstream(authorised() / (std::string(kKey) + "-procNFE.pdf")) << "original";
  print("NF1", false, true);
  // The count stays at the one PDF of the first print.
  EXPECT_EQ(output_->written.size(), 1u);
  EXPECT_EQ(read(authorised() / (std::string(kKey) + "-procNFE.pdf")), "original");
  EXPECT_EQ(flags("NF1"), "1/0");
}

TEST_F(PrintingDanfeTest, TheTotalsAddUpAndEachItemShowsItsTaxCodes) {
  // 1,000.00 of goods + 168.00 of ICMS-ST + 50.00 of IPI = 1,218.00: the IPI is shown, so the
  // reader can add the total up, and the item names its NCM, CST, CFOP and IPI.
  document("NF1", "1",
           ", fiou_valu, fiou_prod_valu, fiou_tax2_valu, fiou_valor_icms_subst_trib,"
           " fiou_clas_desc",
           ", 1218, 1000, 50, 168, 'VENDA DE MERCADORIA'");
  // One item of 10 at 100 gives the 1,000 of goods. Origin '0' and tax situation '10' are stored
  // apart and are expected on the page as one code, "010".
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_code) VALUES ('P1', 'CAM-01') ON CONFLICT DO NOTHING;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_sequ, fiot_prod_desc, fiot_prod_ncm, fiot_prod_trib_situ_a, fiot_prod_trib_situ,"
      " fiot_clas_fkey, fiot_qty, fiot_unit_pric, fiot_icms_valor, fiot_ipi_valor) VALUES"
      " ('I1', 'NF1', 'P1', '0001', 'Camiseta', '6109.10.00', '0', '10', '6401', 10, 100, 120,"
      " 50);");
  print("NF1");
  // The text is read from the viewer, so the test sees what the template has laid out and not just
  // what was passed to it.
  const std::string text = last_preview()->crxViewer.Text();
  for (const char* shown : {"VENDA DE MERCADORIA", "Valor total do IPI", "1.218,00", "CAM-01",
                            "6109.10.00", "010", "6401", "Valor do IPI"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

// The DANFE shows what the NF-e carries: the product's code (not its key), the NCM of the register
// when the item has none, origin and CSOSN of a Simples item; the documents formatted; the
// Simples credit; a homologation document says it has no fiscal value; a document without a
// billing address prints no empty mask of one.
TEST_F(PrintingDanfeTest, TheItemsCodesDocumentsCreditAndHomologationShowAsTheNfeHasThem) {
  // The two document numbers are given as bare digits; the page is expected to tell a CNPJ from a
  // CPF and punctuate them accordingly.
  document("NF1", "1", ", fiou_cust_docu_01, fiou_carr_docu_01, fiou_valu, fiou_prod_valu",
           ", '04252011000110', '52998224725', 300, 300");
  // The item has no NCM, so 61091000 must come from the product. Origin '0' with CSOSN '101'
  // prints as "0101", and 3.4% of the 300.00 of goods is the credit of 10.20. The postal code
  // holds nothing but its input mask and has to count as empty.
  conn().execute_script(
      "UPDATE Site SET site_docu_01 = '11222333000181' WHERE site_site = '001';"
      "UPDATE Fiscal_Document_Out SET fiou_bill_adrr = '', fiou_bill_numb = '', fiou_bill_neib ="
      " '', fiou_bill_city = '', fiou_bill_stat = '', fiou_bill_zip = '_____-___';"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_fisc_clas) VALUES"
      " ('##00000000000001', 'CAM-AZUL', '61091000') ON CONFLICT DO NOTHING;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_sequ, fiot_prod_desc, fiot_prod_trib_situ_a, fiot_prod_trib_situ, fiot_cson_fkey,"
      " fiot_clas_fkey, fiot_qty, fiot_unit_pric, fiot_icms_pCredSN, fiot_icms_vCredICMSSN)"
      " VALUES ('I1', 'NF1', '##00000000000001', '0001', 'Camiseta', '0', '', '101', '5102', 3,"
      " 100, 3.4, 10.2);");
  // A title is needed for the memo to be filled at all. Without one the formula would be an empty
  // literal, while here it is a call with an empty text.
  titles("NF1", 1, "DIN");
  print("NF1");
  EXPECT_EQ(formula("f_homologacao"), "'1'");
  EXPECT_EQ(formula("f_dup_memo"), "Get_NFe_Texto_Acertado ('')");
  const std::string text = last_preview()->crxViewer.Text();
  for (const char* shown :
       {"NF-E EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", "CAM-AZUL", "61091000",
        "0101", "CNPJ: 11.222.333/0001-81", "CNPJ/CPF: 04.252.011/0001-10",
        "CNPJ/CPF: 529.982.247-25",
        "PERMITE O APROVEITAMENTO DO CRÉDITO DE ICMS NO VALOR DE R$ 10,20, CORRESPONDENTE À"
        " ALÍQUOTA DE 3,40%"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  // The product key, the heading of the billing address and the bare mask must all be absent from
  // the page.
  for (const char* hidden : {"##00000000000001", "Endereco Cobranca", "_____-___"})
    EXPECT_EQ(text.find(hidden), std::string::npos) << hidden << "\n" << text;

  // A branch working in production prints no such notice.
  Marn_Generic::SaveSetting("NFE_MODO_OPERACAO", "S", "1", "", "VoqMarn", "", "001");
  // The second print opens a new preview, which is the one last_preview() returns, so the changed
  // setting is seen at once.
  print("NF1");
  EXPECT_EQ(last_preview()->crxViewer.Text().find("HOMOLOGAÇÃO"), std::string::npos);
}

// The slip of the first title is tried before the others, and its outcome decides whether they get
// one.
TEST_F(PrintingDanfeTest, TheFirstTitleSettlesWhetherTheOthersGetSlips) {
  struct Case {
    const char* first_payment;
    const char* account;  // what the first generation settles
    size_t slips;
  };
  // With an account settled by the first slip, all 3 titles get one. With no account settled, the
  // first is the only one. When the first title is not collected by a bank there is none, although
  // the other two would qualify.
  for (const Case& c : {Case{"BOL", "BANCO1", 3}, Case{"BOL", "", 1}, Case{"DIN", "BANCO1", 0}}) {
    SCOPED_TRACE(std::string(c.first_payment) + "/" + c.account);
    // Titles point to their document, so they are deleted before it.
    conn().execute_script("DELETE FROM Account_ToReceive; DELETE FROM Fiscal_Document_Out;");
    document("NF1");
    titles("NF1", 3);
    // The change touches just the first title; the other two keep BOL.
    conn().execute("UPDATE Account_ToReceive SET tore_acpa_fkey = $1 WHERE tore_pkey = 'T101'",
                   {db::Value(c.first_payment)});
    settled_account = c.account;
    // The list keeps growing over the prints of a test, so it is emptied for the case.
    boletos.clear();
    print("NF1", true, true);
    EXPECT_EQ(boletos.size(), c.slips);
  }
}

// The memo is printed when there is one, and otherwise the billing address takes its place.
TEST_F(PrintingDanfeTest, TheMemoOrTheBillingAddressGoesToTheTemplatesTextFunction) {
  struct Case {
    const char* memo;
    const char* complement;
    const char* zip;
    const char* formula;
    const char* shown;
  };
  // In the first case the apostrophe is doubled inside the formula and single again on the page.
  // In the third a memo of blanks counts as empty, and complement and postal code each take their
  // own place in the address: "Rua A, 10 - Sala 2 - Centro - CEP: 13000-000 - Campinas/SP".
  const Case cases[] = {
      {"Pagar em d'obra", "", "", "Get_NFe_Texto_Acertado ('Pagar em d''obra')", "Pagar em d'obra"},
      {"", "", "", "Get_NFe_Texto_Acertado ('Endereco Cobranca: Rua A, 10 - Centro - Campinas/SP')",
       "Endereco Cobranca: Rua A, 10 - Centro - Campinas/SP"},
      {"  ", "Sala 2", "13000-000",
       "Get_NFe_Texto_Acertado ('Endereco Cobranca: Rua A, 10 - Sala 2 - Centro - CEP: 13000-000"
       " - Campinas/SP')",
       "CEP: 13000-000 - Campinas/SP"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    const std::string key = "NF" + std::to_string(++n);
    document(key);
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_tall_memo = $2, fiou_bill_comp = $3, fiou_bill_zip ="
        " $4 WHERE fiou_pkey = $1",
        {db::Value(key), db::Value(c.memo), db::Value(c.complement), db::Value(c.zip)});
    // The document key serves as prefix, giving title keys such as NF1101 and NF2101, which do not
    // clash between cases.
    titles(key, 1, "BOL", key);
    print(key);
    EXPECT_EQ(formula("f_dup_memo"), c.formula);
    const std::string text = last_preview()->crxViewer.Text();
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
  }
  // Without titles there is neither instalment nor memo.
  document("NF9");
  print("NF9");
  EXPECT_EQ(formula("f_dup_memo"), "''");
  EXPECT_EQ(formula("f_dup_vencto_1"), "''");
}

// The four settings are switched together, and the formulas are compared as source so that the
// quoting of names shows.
TEST_F(PrintingDanfeTest, BodySwitchesFollowTheBranchsSettingsAndQuoteTheirTexts) {
  // K2 is inserted before K1, yet Ana of K1 is the contact expected, so insertion order does not
  // decide.
  conn().execute_script(
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('V1', 'D''Ávila');"
      "INSERT INTO Contact (cont_pkey, cont_tabl, cont_fkey, cont_desc) VALUES"
      " ('K2', 'Customer', 'C1', 'Bruno'), ('K1', 'Customer', 'C1', 'Ana'),"
      " ('K3', 'Customer', '01000000', 'Consumidor');");
  struct Case {
    const char* value;  // of the four settings
    const char* customer;
    const char *seller, *contact, *our_order;
  };
  // The value "1" switches the texts on. "sim" leaves them off just as missing rows do, so the
  // switch is not a test for any text.
  const Case cases[] = {
      {"1", "C1", "'D''Ávila'", "'Ana'", "'1'"},
      {"1", "01000000", "'D''Ávila'", "''", "'1'"},  // the default consumer has no contact
      {"sim", "C1", "''", "''", "'0'"},
      {nullptr, "C1", "''", "''", "'0'"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "no rows");
    // The backslashes make the underscores literal in the pattern, where a bare one would match
    // any character. Deleting the rows is what gives the last case its missing settings.
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey LIKE 'NFE\\_%\\_CORPO'");
    if (c.value)
      for (const char* k : {"NFE_NOSSO_PEDIDO_CORPO", "NFE_PEDIDO_CLIENTE_CORPO",
                            "NFE_VENDEDOR_CORPO", "NFE_CONTATO_CLIENTE_CORPO"})
        setting(k, c.value, "001");
    const std::string key = "NF" + std::to_string(++n);
    document(key, "1", ", fiou_sell_fkey, fiou_pedido_nosso", ", 'V1', 'P77'");
    // document() writes C1 as the customer, so the case's customer is set afterwards.
    conn().execute("UPDATE Fiscal_Document_Out SET fiou_cust_fkey = $2 WHERE fiou_pkey = $1",
                   {db::Value(key), db::Value(c.customer)});
    print(key);
    EXPECT_EQ(formula("f_vendedor"), c.seller);
    EXPECT_EQ(formula("f_contato"), c.contact);
    // The order formula carries a switch, '1' or '0', while seller and contact carry the text
    // itself.
    EXPECT_EQ(formula("f_sett_NFE_NOSSO_PEDIDO_CORPO"), c.our_order);
    const std::string text = last_preview()->crxViewer.Text();
    // The apostrophe is doubled in the formula and must appear once on the page.
    if (std::string(c.seller) != "''")
      EXPECT_NE(text.find("Vendedor: D'Ávila"), std::string::npos) << text;
  }
}

// The mirror is asked for slips and has titles to make them from, so their absence comes from the
// mirror flag and not from missing data.
TEST_F(PrintingDanfeTest, AMirrorWithoutFiscalValueShowsButLeavesNoTrace) {
  document("NF'1");  // a quote in the key selects its own document
  // A second document is there to be picked up by mistake if the key were not quoted correctly.
  document("NF1");
  titles("NF'1", 2);
  bool slips = true;
  Print_DANFE("NF'1", slips, false, "", true);
  // The flag goes in as true and comes back false, which tells the caller that no slips were made.
  EXPECT_FALSE(slips);
  EXPECT_EQ(formula("f_sem_validade"), "'1'");
  EXPECT_TRUE(boletos.empty());
  EXPECT_TRUE(output_->written.empty());
  EXPECT_EQ(flags("NF'1"), "0/0");
  const std::string text = last_preview()->crxViewer.Text();
  EXPECT_NE(text.find("SEM VALOR FISCAL"), std::string::npos);
  ASSERT_NE(text.find("DESTINATÁRIO"), std::string::npos) << text;
  // First and last place of the heading are the same, so it appears once.
  EXPECT_EQ(text.find("DESTINATÁRIO"), text.rfind("DESTINATÁRIO")) << text;  // one document
}

// Three prints follow each other on one document: no folder for the copy, no template, and no key.
TEST_F(PrintingDanfeTest, APrintThatDidNotHappenLeavesTheDocumentUnmarked) {
  // No authorised folder: the copy cannot be kept, and the user is told.
  fs::remove_all(transmitter());
  document("NF1");
  // No text is given with the answer, so the dialog is accepted first and its message is checked
  // afterwards.
  host.answer(ui::vbOK);
  print("NF1");
  EXPECT_EQ(flags("NF1"), "0/0");
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_NE(host.dialogs().back().text.find("não foi marcado como impresso"), std::string::npos);
  // A template the runtime cannot find: it says so, and nothing is marked.
  authorised();
  // The folder is back by now, so the missing template is the one cause left for this failure.
  fs::remove(reports_folder() / "DANFE_R10.rpt");
  host.answer(ui::vbOK);
  print("NF1");
  EXPECT_EQ(flags("NF1"), "0/0");
  EXPECT_NE(host.dialogs().back().text.find("Relatório Não Encontrado!"), std::string::npos);
  // A document without a key keeps no copy and is marked once shown.
  fs::copy_file(fs::path(voq::test::source_path("invoicing/reports")) / "DANFE_R10.rpt",
                reports_folder() / "DANFE_R10.rpt");
  // Without a key there is no name for a copy, so none is expected and its absence does not hold
  // back the mark.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso = NULL");
  print("NF1");
  EXPECT_EQ(flags("NF1"), "1/0");
  // The list covers the whole test, so the two failed prints have not written a PDF either.
  EXPECT_TRUE(output_->written.empty());
}

// The connector is first made to fail and then left to work, on the same document.
TEST_F(PrintingDanfeTest, TheNfceIsPrintedByTheConnectorAndMarkedOnlyOnSuccess) {
  document("NC1", "65");
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  host.answer(ui::vbOK);
  print("NC1");
  ::unsetenv("COMPANION_SIM_MODE");
  EXPECT_EQ(flags("NC1"), "0/0");
  // The message joins the program's own sentence with the reason reported by the connector.
  EXPECT_EQ(host.dialogs().back().text,
            "Não foi possível imprimir a NFC-e\r\n\r\nFalha simulada no módulo.");
  print("NC1");
  // Both marks are set here, whereas the NF-e print leaves the e-mail mark at 0.
  EXPECT_EQ(flags("NC1"), "1/1");
  EXPECT_TRUE(previews().empty());
  // The failed request stays in the table, so the two attempts show as two requests.
  EXPECT_EQ(scalar("SELECT string_agg(itms_subject || ':' || itms_sended_value, ' ') FROM"
                   " VOQ_Interop_Messages WHERE itms_type = 'REQUEST'"),
            "IMPRIMIR_NFCE:NC1 IMPRIMIR_NFCE:NC1");
}

// With our NF-e module installed beside the program, the program lays out the DANFE NFC-e
// itself (the module has no report runtime); an installation naming another module in
// "NFE_MODULE" keeps the request to the connector.
TEST_F(PrintingDanfeTest, OurNfeModuleLeavesTheNfcePrintToTheProgram) {
  // This fixture adds the records of a complete consumer document, which the layout in the program
  // needs and document() does not supply.
  fiscal::nfe::test::NfeDocumentFixture docs;
  docs.registers();
  docs.consumer_nfce("N1");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso = $1, fiou_nfe_protocolo ="
      " '135190000000001', fiou_nfe_danfe = 0 WHERE fiou_pkey = 'N1'",
      {db::Value(kKey)});
  // The template belongs to another module's reports, so it is copied to where this print looks
  // for it.
  fs::copy_file(fs::path(voq::test::source_path("fiscal/reports")) / "DANFE_NFCe.rpt",
                reports_folder() / "DANFE_NFCe.rpt");
  const fs::path program = root_ / "bin";
  fs::create_directories(program);
  // The module is found by its presence. The script does nothing but fail, so a print that ran it
  // could not succeed by accident.
  std::ofstream(program / "voqmarn-nfe") << "#!/bin/sh\nexit 1\n";
  fs::permissions(program / "voqmarn-nfe", fs::perms::owner_all);
  // The connector is installed beside it as well, so its being unused is a choice and not the
  // result of a missing program.
  fs::create_symlink(voq::test::connector_standin(), program / "VOQCONECTOR.EXE");
  Cls_Interop::set_default_program_folder(program);
  // The copy goes by the month of the document, and this one is from May 2019, not January 2026
  // like those of document().
  const fs::path may_2019 = transmitter() / "Enviado" / "Autorizados" / "201905";
  fs::create_directories(may_2019);
  // The program folder is a process-wide setting. The destructor puts it back even when a failed
  // assertion leaves the test early.
  struct Reset {
    ~Reset() { Cls_Interop::set_default_program_folder({}); }
  } reset;

  print("N1");
  // No message at all means that the connector was not asked.
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_Interop_Messages"), "0");
  EXPECT_EQ(scalar("SELECT fiou_nfe_danfe FROM Fiscal_Document_Out WHERE fiou_pkey = 'N1'"), "1");
  ASSERT_FALSE(output_->written.empty()) << "nothing went to the printer";
  EXPECT_TRUE(fs::is_regular_file(may_2019 / (std::string(kKey) + "-procNFe.pdf")));
  // Preparing copies into a folder (the workbench's batch) prints nothing.
  const std::size_t printed = output_->written.size();
  const fs::path batch = root_ / "lote";
  fs::create_directories(batch);
  // The folder is passed with its closing separator, in the same form as the slips' folder above.
  print("N1", false, true, batch.string() + "/");
  // One more file is the copy itself; a print would have added another.
  EXPECT_EQ(output_->written.size(), printed + 1);
  EXPECT_TRUE(fs::is_regular_file(batch / (std::string(kKey) + "-procNFe.pdf")));
  // A printer that fails is said so and leaves the document unprinted.
  std::ofstream(root_ / "arquivo") << "x";
  // The printer's folder lies below "arquivo", which is an ordinary file, so it cannot be created
  // and the output must fail.
  reports::set_installed_printers(
      {std::make_shared<reports::FolderPrinter>("Impressora PDF", root_ / "arquivo" / "pdf")});
  // The mark left by the first print is cleared, or the check below could not tell a failed print
  // from an earlier good one.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_nfe_danfe = 0 WHERE fiou_pkey = 'N1'");
  host.answer(ui::vbOK);
  print("N1");
  // The list of printers is also process-wide, so it is restored before the first assertion that
  // could leave the test.
  reports::set_installed_printers({});
  ASSERT_FALSE(host.dialogs().empty());
  // Compares just the beginning of the message, because the reason that follows it comes from the
  // system.
  EXPECT_EQ(host.dialogs().back().text.rfind("Não foi possível imprimir a NFC-e", 0), 0u)
      << host.dialogs().back().text;
  EXPECT_EQ(scalar("SELECT fiou_nfe_danfe FROM Fiscal_Document_Out WHERE fiou_pkey = 'N1'"), "0");

  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '/opt/outro/modulo' WHERE sett_pkey = 'NFE_MODULE'");
  print("N1");
  // A single request shows that this last print was the first one to go through the connector.
  EXPECT_EQ(scalar("SELECT string_agg(itms_subject || ':' || itms_sended_value, ' ') FROM"
                   " VOQ_Interop_Messages WHERE itms_type = 'REQUEST'"),
            "IMPRIMIR_NFCE:N1");
}

// The same document is printed first as an RPS and then, once it has a protocol, as an NFS-e.
TEST_F(PrintingDanfeTest, AServiceDocumentGoesToItsRpsOrNfsePrint) {
  // Each of the two prints has its own template on the series, so both have to be set.
  conn().execute_script(
      "UPDATE Fiscal_Series SET seri_nfse_rps_rpt = 'NFSE_RPS.rpt', seri_nfse_rpt ="
      " 'NFSE_DSF.rpt', seri_padrao_nfse = 'DSF' WHERE seri_pkey = 'S';");
  document("SV1", "S");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_nfse_numero_rps)"
      " VALUES ('SV1', 45)");
  // Preparing copies never renumbers, previews or prints slips of an RPS.
  print("SV1", false, true);
  EXPECT_TRUE(previews().empty());
  // The number is still the original one after the preparation, which makes the change below the
  // work of the real print.
  EXPECT_EQ(scalar("SELECT fiou_docu_numb FROM Fiscal_Document_Out"), "0000000123");
  print("SV1");
  EXPECT_EQ(previews(), std::vector<std::string>{"RPS - PREVIEW"});
  // RPS number 45 is written as "RPS" and seven digits, which fills the ten characters of a
  // document number.
  EXPECT_EQ(scalar("SELECT fiou_docu_numb FROM Fiscal_Document_Out"), "RPS0000045");
  // Authorised: the NFS-e, its copy in the authorised folder.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = 'ABC', fiou_docu_numb ="
      " '0000000777'");
  authorised();
  print("SV1", false, true);
  // The copy is named after the NFS-e number and not after the access key, although the document
  // carries one.
  EXPECT_EQ(output_->written, std::vector<std::string>{"NFSE_0000000777.pdf"});
  EXPECT_TRUE(fs::exists(authorised() / "NFSE_0000000777.pdf"));
}

}  // namespace
}  // namespace invoicing::printing::test
