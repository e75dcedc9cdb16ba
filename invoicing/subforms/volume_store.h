// The store of a document's volumes and their contents lines (Fiscal_Document_Out_Volumes,
// Fiscal_Document_Out_Volumes_Detail): the list, the lines of one volume, what each item still
// leaves free for a volume, and every write. Quantities are exact to four decimals. Each write
// that replaces rows runs in one transaction, so a failure leaves the packing as it was.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace invoicing::subforms {

struct Volume {
  std::string key, desc, memo;
};

struct VolumeLine {
  std::string key, item_key, code, product, unit, batch, memo;
  vb::Currency qty;
};

// One row of the contents dialog: the part of an item tied to no batch (empty batch) or one
// batch of it, with what this volume holds of it and what is still free for it (what the other
// volumes leave, this volume's own lines not counted against it).
struct ContentRow {
  std::string item_key, code, product, unit, batch;
  vb::Currency pending, in_volume;
};

// A line to write into a volume: an item, its batch (empty when none) and the quantity.
struct ContentLine {
  std::string item_key, batch, product;
  vb::Currency qty;
};

// An item of the document with the sale packagings of its product (unit, factor as stored).
struct ItemPackagings {
  std::string item_key, code, product;
  vb::Currency qty;
  struct Packaging {
    std::string unit;
    vb::Currency factor;
  };
  std::vector<Packaging> packagings;
};

// A volume to create when a packing is generated, with at most one line.
struct PlannedVolume {
  std::string desc;
  std::optional<ContentLine> line;
};

// The document's volumes, ordered by description.
std::vector<Volume> volumes_of(const std::string& fiou_pkey);
// The lines of one volume with their items' code, product and unit.
std::vector<VolumeLine> lines_of(const std::string& fiov_pkey);
// One volume's description and observations; nullopt when it does not exist.
std::optional<Volume> volume(const std::string& fiov_pkey);

// The rows of the contents dialog in item order; an empty volume key stands for a new volume.
// One query: the packed quantities are summed once for the document, not looked up per row.
std::vector<ContentRow> content_rows(const std::string& fiou_pkey, const std::string& fiov_pkey);

// Why a save of contents was refused: a quantity above what the other volumes leave free at
// the moment of saving (another workstation may have packed it meanwhile).
struct OverPending {
  std::string code, batch;
};

// Writes a volume and its lines in one transaction, with the document's packing locked while
// the free quantities are checked again. An existing volume keeps its key, and each line that
// stays (same item and batch) keeps its key and observation; lines no longer given are
// removed. Returns the volume's key, or the first row found over its free quantity (nothing
// written then).
struct ContentsSaved {
  std::string volume_key;
  std::optional<OverPending> refused;
};
ContentsSaved save_contents(const std::string& fiou_pkey, const std::string& fiov_pkey,
                            const std::string& desc, const std::string& memo,
                            const std::vector<ContentLine>& lines);

// Deletes one volume with its lines, in one transaction.
void delete_volume(const std::string& fiov_pkey);
// Writes the observation of one line as given.
void set_line_memo(const std::string& fivd_pkey, const std::string& memo);
// Copies of a volume (its observations and every line, line observations empty), one per
// description, in one transaction.
void duplicate_volume(const std::string& fiou_pkey, const std::string& fiov_pkey,
                      const std::vector<std::string>& descs);

// The document's items, in item order, each with its product's packagings.
std::vector<ItemPackagings> items_with_packagings(const std::string& fiou_pkey);
// Replaces the whole packing of the document by the given volumes, in one transaction: the
// old volumes and lines are removed and the new ones written, or nothing changes.
void replace_packing(const std::string& fiou_pkey, const std::vector<PlannedVolume>& volumes);

// The volumes a packaging generation makes: for each item, in order, with the chosen factor
// (none or not above zero: no volume), quantity / factor rounded up volumes, all full but the
// last, which holds the rest; "Caixa NN - <code>" numbered across the items.
std::vector<PlannedVolume> plan_from_packagings(
    const std::vector<ItemPackagings>& items,
    const std::vector<std::optional<vb::Currency>>& factors);

// "Caixa " and the number with at least two digits.
std::string box_name(int number);

}  // namespace invoicing::subforms
