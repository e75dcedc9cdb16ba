-- The number a quality (non-conformity) report is known by, shown where an item is bound to it.
ALTER TABLE RQD ADD COLUMN IF NOT EXISTS rrqd_docu_numb citext;
