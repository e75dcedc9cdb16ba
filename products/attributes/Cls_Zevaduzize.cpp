/*
 * Maintains product attribute definitions with their values, and the ordered groups that
 * definitions are put into. Two lists are numbered: the groups themselves, and the definitions
 * within each group. Additions take the next number, deletions renumber the rest from 1 without
 * gaps, and swaps exchange the numbers of two neighbours. Deletions and swaps first take the lock
 * of the list they change, inside a transaction, and leaving before commit gives the change up.
 * Deleting a definition goes through the group class, so that the groups it belonged to are
 * renumbered as well.
 */
#include "products/attributes/Cls_Zevaduzize.h"

#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace products::attributes {
namespace {

db::Connection& conn() { return Session().Connection(); }

// One name for the whole list of groups, because deleting or swapping a group touches the numbers
// of others.
constexpr const char* kGroupLock = "Product_Attribute_Group";
// The group key is part of the name, so changes within one group wait for each other while
// different groups can be changed at the same time.
std::string membership_lock(const std::string& group) {
  return "Product_Attribute_Group_Definition:" + group;
}

// The callers select a constant with LIMIT 1, so a recordset that is at its end right after
// opening means that nothing matched.
bool exists(const std::string& sql, std::initializer_list<db::Value> params) {
  return !conn().open(sql, params).EOF_();
}

}  // namespace

bool Cls_Zevaduzize_Group::Add(const std::string& sNome) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("Cls_Zevaduzize_Group.Add()");
  // Taken inside the transaction that also inserts the row, so the number and its use are
  // committed together.
  const std::int64_t order =
      core::next_number(c, {.table = "Product_Attribute_Group", .column = "patg_order"});
  c.execute(
      "INSERT INTO Product_Attribute_Group (patg_pkey, patg_nome, patg_order)"
      " VALUES (NEWID(), $1, $2)",
      {db::Value(sNome), db::Value(order)});
  tx.commit();
  return true;
}

// Numbers run separately in each group: the condition limits the count to sGroup_Pkey, and the
// lock is the one that the deletions and swaps of that group take.
bool Cls_Zevaduzize_Group::Add_Relationship(const std::string& sGroup_Pkey,
                                            const std::string& sAtt_Pkey) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("Cls_Zevaduzize_Group.Add_Relationship()");
  const std::int64_t order = core::next_number(c, {.table = "Product_Attribute_Group_Definition",
                                                   .column = "pagd_order",
                                                   .condition = "pagd_patg_fkey = $1",
                                                   .params = {db::Value(sGroup_Pkey)},
                                                   .lock_name = membership_lock(sGroup_Pkey)});
  // A definition belongs to a group once: adding it again changes nothing.
  const std::int64_t added = c.execute(
      "INSERT INTO Product_Attribute_Group_Definition (pagd_patg_fkey, pagd_patd_fkey, pagd_order)"
      " VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
      {db::Value(sGroup_Pkey), db::Value(sAtt_Pkey), db::Value(order)});
  tx.commit();
  // On a conflict the insert affects no row, so a definition already in the group gives false and
  // keeps its old position.
  return added > 0;
}

bool Cls_Zevaduzize_Group::Delete(const std::string& sGroup_Pkey) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("Cls_Zevaduzize_Group.Delete()");
  // Taken before the delete, since the renumbering below reads and rewrites the entire list and
  // must not interleave with a swap.
  core::lock_numbering(c, kGroupLock);
  const std::int64_t deleted = c.execute("DELETE FROM Product_Attribute_Group WHERE patg_pkey = $1",
                                         {db::Value(sGroup_Pkey)});
  // The group's memberships go with it: nothing would list them again.
  c.execute("DELETE FROM Product_Attribute_Group_Definition WHERE pagd_patg_fkey = $1",
            {db::Value(sGroup_Pkey)});
  // Groups numbered 1, 2, 4 after a deletion become 1, 2, 3, and just the last one is written,
  // because IS DISTINCT FROM leaves out rows that already have the right number. It also treats
  // NULL as different, so an unnumbered group receives a number. Equal numbers are ordered by key,
  // which keeps the result repeatable.
  c.execute(
      "UPDATE Product_Attribute_Group g SET patg_order = n.position FROM (SELECT patg_pkey,"
      " row_number() OVER (ORDER BY patg_order, patg_pkey) AS position"
      " FROM Product_Attribute_Group) n WHERE g.patg_pkey = n.patg_pkey"
      " AND g.patg_order IS DISTINCT FROM n.position");
  tx.commit();
  // An unknown key gives false, although the cleanup and renumbering have run and been committed
  // all the same.
  return deleted > 0;
}

// Also called from Cls_Zevaduzize_Att::Delete for each group of a definition, there within that
// method's transaction.
bool Cls_Zevaduzize_Group::Delete_Relationship(const std::string& sGroup_Pkey,
                                               const std::string& sAtt_Pkey) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("Cls_Zevaduzize_Group.Delete_Relationship()");
  core::lock_numbering(c, membership_lock(sGroup_Pkey));
  const std::int64_t deleted = c.execute(
      "DELETE FROM Product_Attribute_Group_Definition WHERE pagd_patg_fkey = $1"
      " AND pagd_patd_fkey = $2",
      {db::Value(sGroup_Pkey), db::Value(sAtt_Pkey)});
  // The group condition is needed twice: inside, to count the positions of this group, and
  // outside, because the same definition may belong to other groups whose numbers must not change.
  c.execute(
      "UPDATE Product_Attribute_Group_Definition d SET pagd_order = n.position FROM ("
      " SELECT pagd_patd_fkey, row_number() OVER (ORDER BY pagd_order, pagd_patd_fkey) AS position"
      " FROM Product_Attribute_Group_Definition WHERE pagd_patg_fkey = $1) n"
      " WHERE d.pagd_patg_fkey = $1 AND d.pagd_patd_fkey = n.pagd_patd_fkey"
      " AND d.pagd_order IS DISTINCT FROM n.position",
      {db::Value(sGroup_Pkey)});
  tx.commit();
  return deleted > 0;
}

// The name is trimmed before the comparison, so surrounding spaces in the input do not hide an
// existing group.
bool Cls_Zevaduzize_Group::Exist_Group(const std::string& sNome) {
  return exists("SELECT 1 FROM Product_Attribute_Group WHERE patg_nome = $1 LIMIT 1",
                {db::Value(vb::Trim(sNome))});
}

// "-" moves the group one number down and "+" one up; other text is refused before the database is
// touched. For example, a group at 3 with "-" gets 2, and the group that had 2 gets 3.
bool Cls_Zevaduzize_Group::Swap(const std::string& sGroup_Pkey, const std::string& direction) {
  if (direction != "-" && direction != "+") return false;
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("Cls_Zevaduzize_Group.Swap()");
  core::lock_numbering(c, kGroupLock);
  db::Recordset own =
      c.open("SELECT patg_order FROM Product_Attribute_Group WHERE patg_pkey = $1 FOR UPDATE",
             {db::Value(sGroup_Pkey)});
  // Leaves without a commit. Nothing has been written yet, so an unknown group changes nothing.
  if (own.EOF_()) return false;
  const std::int64_t a = own.Fields(0).Value().to_long();
  const std::int64_t target = direction == "-" ? a - 1 : a + 1;
  // The neighbour must have exactly the target number. The first group with "-" looks for 0, finds
  // nobody and the method returns false; the last one with "+" ends the same way. If several
  // groups share the number, the one with the lowest key is taken.
  db::Recordset other = c.open(
      "SELECT patg_pkey FROM Product_Attribute_Group WHERE patg_order = $1 AND patg_pkey <> $2"
      " ORDER BY patg_pkey LIMIT 1 FOR UPDATE",
      {db::Value(target), db::Value(sGroup_Pkey)});
  if (other.EOF_()) return false;
  const std::string neighbour = core::text_of(other, 0);
  // Until the next statement both groups carry the target number, so a unique constraint on
  // patg_order that is checked per statement would make this update fail.
  c.execute("UPDATE Product_Attribute_Group SET patg_order = $2 WHERE patg_pkey = $1",
            {db::Value(sGroup_Pkey), db::Value(target)});
  c.execute("UPDATE Product_Attribute_Group SET patg_order = $2 WHERE patg_pkey = $1",
            {db::Value(neighbour), db::Value(a)});
  tx.commit();
  return true;
}

// The same exchange as Swap, confined to one group: the lock, both lookups and both updates carry
// the group key, so positions in other groups stay as they are.
bool Cls_Zevaduzize_Group::Swap_Relationship(const std::string& sGroup_Pkey,
                                             const std::string& sAtt_Pkey,
                                             const std::string& direction) {
  if (direction != "-" && direction != "+") return false;
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("Cls_Zevaduzize_Group.Swap_Relationship()");
  core::lock_numbering(c, membership_lock(sGroup_Pkey));
  db::Recordset own = c.open(
      "SELECT pagd_order FROM Product_Attribute_Group_Definition WHERE pagd_patg_fkey = $1"
      " AND pagd_patd_fkey = $2 FOR UPDATE",
      {db::Value(sGroup_Pkey), db::Value(sAtt_Pkey)});
  if (own.EOF_()) return false;
  const std::int64_t a = own.Fields(0).Value().to_long();
  const std::int64_t target = direction == "-" ? a - 1 : a + 1;
  db::Recordset other = c.open(
      "SELECT pagd_patd_fkey FROM Product_Attribute_Group_Definition WHERE pagd_patg_fkey = $1"
      " AND pagd_order = $2 AND pagd_patd_fkey <> $3 ORDER BY pagd_patd_fkey LIMIT 1 FOR UPDATE",
      {db::Value(sGroup_Pkey), db::Value(target), db::Value(sAtt_Pkey)});
  if (other.EOF_()) return false;
  const std::string neighbour = core::text_of(other, 0);
  // One statement serves both rows: the definition gets the target number and its neighbour the
  // number the definition had.
  const char* update =
      "UPDATE Product_Attribute_Group_Definition SET pagd_order = $3 WHERE pagd_patg_fkey = $1"
      " AND pagd_patd_fkey = $2";
  c.execute(update, {db::Value(sGroup_Pkey), db::Value(sAtt_Pkey), db::Value(target)});
  c.execute(update, {db::Value(sGroup_Pkey), db::Value(neighbour), db::Value(a)});
  tx.commit();
  return true;
}

// A single insert takes effect as a whole or not at all, so no transaction scope is opened here.
bool Cls_Zevaduzize_Att::Add(const std::string& sNome, int iCode_Size) {
  conn().execute(
      "INSERT INTO Product_Attribute_Definition (patd_pkey, patd_atribute_name, patd_code_size)"
      " VALUES (NEWID(), $1, $2)",
      {db::Value(sNome), db::Value(iCode_Size)});
  return true;
}

bool Cls_Zevaduzize_Att::Add_Value(const std::string& sAtt_Pkey, const std::string& sCode,
                                   const std::string& sNome) {
  conn().execute(
      "INSERT INTO Product_Attribute_Definition_Values (padv_pkey, padv_patd_fkey, padv_code,"
      " padv_value_name) VALUES (NEWID(), $1, $2, $3)",
      {db::Value(sAtt_Pkey), db::Value(sCode), db::Value(sNome)});
  return true;
}

bool Cls_Zevaduzize_Att::Delete(const std::string& sAtt_Pkey) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("Cls_Zevaduzize_Att.Delete()");
  const std::int64_t deleted = c.execute(
      "DELETE FROM Product_Attribute_Definition WHERE patd_pkey = $1", {db::Value(sAtt_Pkey)});
  // Its memberships go with it, each group renumbered; its values and the products' choices
  // stay, as the products' attribute rows may still name them.
  for (const std::string& group : core::first_column(
           c.open("SELECT DISTINCT pagd_patg_fkey FROM Product_Attribute_Group_Definition"
                  " WHERE pagd_patd_fkey = $1 ORDER BY 1",
                  {db::Value(sAtt_Pkey)}))) {
    // first_column has gathered the group keys before the loop starts, so deleting memberships
    // does not disturb the list being walked. Each call takes that group's lock, and the sorted
    // keys make two simultaneous deletions take their locks in the same order, so that they do not
    // block each other.
    Cls_Zevaduzize_Group().Delete_Relationship(group, sAtt_Pkey);
  }
  tx.commit();
  return deleted > 0;
}

// False means that no value had this key.
bool Cls_Zevaduzize_Att::Delete_Value(const std::string& sValue_Pkey) {
  return conn().execute("DELETE FROM Product_Attribute_Definition_Values WHERE padv_pkey = $1",
                        {db::Value(sValue_Pkey)}) > 0;
}

bool Cls_Zevaduzize_Att::Exist_Att(const std::string& sNome) {
  return exists("SELECT 1 FROM Product_Attribute_Definition WHERE patd_atribute_name = $1 LIMIT 1",
                {db::Value(vb::Trim(sNome))});
}

// Names are compared within one attribute, so two attributes may each have a value of the same
// name.
bool Cls_Zevaduzize_Att::Exist_Value(const std::string& sAtt_Pkey, const std::string& sNome) {
  return exists(
      "SELECT 1 FROM Product_Attribute_Definition_Values WHERE padv_value_name = $1"
      " AND padv_patd_fkey = $2 LIMIT 1",
      {db::Value(vb::Trim(sNome)), db::Value(sAtt_Pkey)});
}

}  // namespace products::attributes
