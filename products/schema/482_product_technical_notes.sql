-- A technical note's customer, the flag that shows it on that customer's sales orders, and the
-- moment of its last save.
ALTER TABLE Product_Techinical
  ADD COLUMN IF NOT EXISTS prte_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS prte_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS prte_show_in_vivi smallint DEFAULT 0;
