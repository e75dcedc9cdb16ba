-- Columns of the bank accounts that the cash-desk workstations list shows.
ALTER TABLE Bank_Account
  ADD COLUMN bacc_bank_fkey citext,
  ADD COLUMN bacc_bank_code citext,
  ADD COLUMN bacc_code citext,
  ADD COLUMN bacc_owne_name citext;
