/*
 * Builds a locked window for one supplier and fills it from the database on request. The
 * constructor sets up the tabs, the contact columns and the box limits, then places every control.
 * VoqLoad fetches the supplier's row, picks captions and document masks by person kind, copies the
 * columns into the boxes and ends with LoadContacts for the third tab. The helpers at the top keep
 * the column reading and the mask settings in one place.
 */
#include "registers/screens/supplier/frmDistributor_Detail.h"

#include <utility>

#include "core/data/marn_generic_error.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/supplier/supplier_report_detail.h"

namespace registers {

namespace sd = supplier_detail;

namespace {

// Eight digits split as five and three: 01310100 is meant to read 01310-100.
constexpr const char* kZipMask = "!@@@@@-@@@";

std::string text(db::Recordset& rs, const char* column) {
  return rs.Fields(column).Value().text_or_empty();
}

// `placeholders` names the characters that display_mask is to treat as positions in the configured
// mask; the callers pass a different set for each document.
std::string mask_of(const char* setting, const char* placeholders) {
  return sd::display_mask(Marn_Generic::GetSetting(setting, nullptr, {}, {}), placeholders);
}

}  // namespace

frmDistributor_Detail::frmDistributor_Detail() : ui::Form("frmDistributor_Detail") {
  SetCaption("Distribuidor");
  tabdist.SetTabCaption(0, "Geral");
  tabdist.SetTabCaption(1, "Complementares");
  tabdist.SetTabCaption(2, "Contatos");
  // The order here is a contract with LoadContacts: the name is the item's own text, and phone,
  // e-mail and id follow as sub-items 1 to 3.
  for (const char* caption : {"Nome", "Telefone", "E-Mail", "Pkey"})
    lvwContact.AddColumn(-1, {}, caption);
  // Columns count from 1 while sub-items start after the item text, so column 4 is sub-item 3, the
  // contact's id. Zero width keeps it in the row without showing it.
  lvwContact.Column(4).SetWidth(0);
  lvwContact.SetView(ui::lvwReport);
  lvwContact.SetFullRowSelect(true);
  cmdClose.Click = [this] { cmdClose_Click(); };
  // Every value is shown, never typed: the boxes are locked, sized to what they hold.
  const std::pair<ui::TextBox*, int> boxes[] = {
      {&panCode, 8},       {&panDesc, 60},     {&panAlia, 40},      {&panAdrr, 40},
      {&panNumb, 10},      {&panPhon, 20},     {&panComp, 30},      {&panFax, 20},
      {&panNeib, 30},      {&panCep, 10},      {&panCity, 30},      {&panStat, 3},
      {&panCoun, 20},      {&panDocu_01, 20},  {&panDocu_02, 20},   {&panDocu_03, 20},
      {&panDocu_04, 20},   {&panStat_Code, 4}, {&panStat_Desc, 30}, {&panInet_Addr, 60},
      {&panInet_Mail, 60}, {&panMemo, 60}};
  for (const auto& [box, length] : boxes) {
    box->SetLocked(true);
    box->SetMaxLength(length);
  }

  ui::Placement form(*this);
  form.row().field("&Código", panCode).field("&Nome", panDesc);
  form.wide(tabdist).buttons({cmdClose});
  ui::Placement geral(tabdist, 0);
  geral.row().field("F&antasia", panAlia).field(optPeople_0).field(optPeople_1);
  geral.row().field("&Endereço", panAdrr).field("Nú&mero", panNumb).field("F&one", panPhon);
  geral.row().field("Comp&lemento", panComp).field("Fa&x", panFax);
  geral.row().field("&Bairro", panNeib).field("Ce&p", panCep);
  geral.row().field("Ci&dade", panCity).field("&UF", panStat).field("Paí&s", panCoun);
  // The pairing looks crossed but is intended: panDocu_01_p captions panDocu_02, and panDocu_02_p
  // captions panDocu_01. The captions set in VoqLoad rely on it.
  geral.row().field(panDocu_01_p, panDocu_02).field(panDocu_02_p, panDocu_01);
  geral.row().field("I.&M.", panDocu_03).field("Doc4", panDocu_04);
  ui::Placement extra(tabdist, 1);
  extra.row().field("&Status", panStat_Code).field(panStat_Desc);
  extra.field("&Internet", panInet_Addr)
      .field("&E-mail", panInet_Mail)
      .field("&Observações", panMemo);
  ui::Placement contacts(tabdist, 2);
  contacts.wide(lvwContact);
}

void frmDistributor_Detail::Form_Load() { tabdist.SetTab(0); }

// The lookup comes before any box is touched, so an unknown key leaves the earlier contents in
// place. An exception after that point keeps whatever was already filled and still returns false.
bool frmDistributor_Detail::VoqLoad(const std::string& key) {
  try {
    std::optional<db::Recordset> found = sd::supplier(key);
    if (!found) return false;
    db::Recordset& rs = *found;
    panCode.SetText(text(rs, "dist_code"));
    panDesc.SetText(vb::Trim(text(rs, "dist_desc")));
    panAlia.SetText(vb::Trim(text(rs, "dist_alia")));
    // The null test must come before the conversion. A null kind, or any number other than 1, is
    // shown as a person.
    const db::Value kind = rs.Fields("dist_is___ente").Value();
    const bool company = !kind.is_null() && kind.to_long() == 1;
    std::string mask_01;
    std::string mask_02;
    if (company) {
      optPeople_0.SetValue(true);
      panDocu_02_p.SetCaption("CNPJ");
      panDocu_01_p.SetCaption("IE");
      mask_01 = mask_of("MASK_DOCU_01_ENTERPRISE", "#9");
      mask_02 = mask_of("MASK_DOCU_02_ENTERPRISE", "#");
    } else {
      optPeople_1.SetValue(true);
      mask_01 = mask_of("MASK_DOCU_01_PERSON", "#9");
      mask_02 = mask_of("MASK_DOCU_02_PERSON", "#C9");
      panDocu_02_p.SetCaption("CPF");
      panDocu_01_p.SetCaption("RG");
    }
    // The first document is the CNPJ or CPF and the second the IE or RG, each with the mask chosen
    // above, so the masks must be settled before these two lines.
    panDocu_01.SetText(sd::format_masked(text(rs, "dist_docu_01"), mask_01));
    panDocu_02.SetText(sd::format_masked(text(rs, "dist_docu_02"), mask_02));
    panDocu_03.SetText(text(rs, "dist_docu_03"));
    panDocu_04.SetText(text(rs, "dist_docu_04"));
    panAdrr.SetText(text(rs, "dist_adrr"));
    panNumb.SetText(text(rs, "dist_numb"));
    panComp.SetText(text(rs, "dist_comp"));
    panCep.SetText(sd::format_masked(text(rs, "dist_zip"), kZipMask));
    panNeib.SetText(text(rs, "dist_neib"));
    panCity.SetText(text(rs, "dist_city"));
    panStat.SetText(text(rs, "dist_stat"));
    panCoun.SetText(text(rs, "dist_coun"));
    panPhon.SetText(text(rs, "dist_phon"));
    panFax.SetText(text(rs, "dist_fax"));
    panInet_Addr.SetText(text(rs, "dist_inet_addr"));
    panInet_Mail.SetText(text(rs, "dist_inet_mail"));
    // With a null status both boxes are blanked and no description is looked up.
    const db::Value status = rs.Fields("dist_status").Value();
    panStat_Code.SetText(status.is_null() ? std::string() : status.text_or_empty());
    panStat_Desc.SetText(status.is_null() ? std::string()
                                          : sd::status_description(status.text_or_empty()));
    panMemo.SetText(text(rs, "dist_memo"));
    // Contacts come last, so if reading them fails the supplier's own data is already on screen,
    // though the result is false.
    LoadContacts(key);
    return true;
  } catch (...) {
    // Reported and logged; the window shows what was filled, and the program goes on.
    Marn_Generic::HandleError(true, false, "frmDistributor_Detail.VoqLoad()");
    return false;
  }
}

// The rows are read before the list is cleared, so a read that throws leaves the list as it was. A
// supplier without contacts ends with an empty list.
void frmDistributor_Detail::LoadContacts(const std::string& key) {
  const std::vector<sd::Contact> rows = sd::contacts(key);
  lvwContact.ClearItems();
  for (const sd::Contact& c : rows) {
    ui::ListItem& item = lvwContact.AddItem(-1, {}, c.name);
    item.SetSubItems(1, c.phone);
    item.SetSubItems(2, c.email);
    item.SetSubItems(3, c.id);
  }
}

void frmDistributor_Detail::cmdClose_Click() { Unload(); }

}  // namespace registers
