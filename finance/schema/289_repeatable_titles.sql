-- Repeatable title templates: whether a due date on a weekend moves to the Monday, and the
-- titles each template made, one per template and month, so that a second run for a month
-- makes nothing again (the key is taken in the transaction that writes the title).
ALTER TABLE Pre_Account
  ADD COLUMN IF NOT EXISTS prac_vencto_util smallint NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS Pre_Account_Run (
  prar_prac_fkey citext NOT NULL,
  prar_month date NOT NULL,
  prar_tipo citext,
  prar_title_fkey citext,
  prar_regi_date timestamp,
  PRIMARY KEY (prar_prac_fkey, prar_month)
);
