-- The production-order pass of the reservation audits looks reservations up by their line.
CREATE INDEX IF NOT EXISTS stock_lock_production_line ON Stock_Lock (stol_poit_fkey)
  WHERE stol_poit_fkey IS NOT NULL;
