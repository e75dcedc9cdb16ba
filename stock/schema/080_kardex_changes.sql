-- The copies of kardex rows moved to another product or deleted by hand in the kardex entry
-- dialog: the row as it stood, the login session that changed it and what was done
-- ("ALTERADO", "EXCLUÍDO"). Only ever inserted into.
CREATE TABLE IF NOT EXISTS Kardex_Changed (
  kach_id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  LIKE Kardex INCLUDING DEFAULTS,
  kard_sessa_id numeric(19,0),
  kard_operacao citext
);
CREATE INDEX IF NOT EXISTS kardex_changed_row ON Kardex_Changed (kard_pkey);

-- The inventory count lines, with their reset and set movements, which the kardex entry dialog
-- never deletes. The inventory counting completes this table.
CREATE TABLE IF NOT EXISTS Inventory_Count_1 (
  ivt1_pkey citext PRIMARY KEY DEFAULT NEWID(),
  ivt1_inve_fkey citext,
  ivt1_prod_fkey citext,
  ivt1_custo numeric(19,4),
  ivt1_coun_qty numeric(19,4),
  ivt1_reset_kard_fkey citext,
  ivt1_set_kard_fkey citext
);
CREATE INDEX IF NOT EXISTS inventory_count_1_reset ON Inventory_Count_1 (ivt1_reset_kard_fkey);
CREATE INDEX IF NOT EXISTS inventory_count_1_set ON Inventory_Count_1 (ivt1_set_kard_fkey);
