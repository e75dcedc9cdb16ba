-- Reservations: one row per balance row and origin, never a negative quantity, and the
-- balance row's free and reserved quantities moved by the server on every write of a
-- reservation, whoever writes it.

ALTER TABLE Stock_Lock
  ADD COLUMN IF NOT EXISTS stol_regi_date timestamp DEFAULT GETDATE(),
  ADD COLUMN IF NOT EXISTS stol_comp_name citext;
ALTER TABLE Stock_Lock
  ADD CONSTRAINT stock_lock_not_negative CHECK (stol_qty >= 0);

-- At most one reservation of an origin on one balance row: two workstations reserving for the
-- same origin at once add to one row.
CREATE UNIQUE INDEX IF NOT EXISTS stock_lock_card ON Stock_Lock (stol_stoc_fkey, stol_card_fkey)
  WHERE stol_card_fkey IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS stock_lock_clci ON Stock_Lock (stol_stoc_fkey, stol_clci_fkey)
  WHERE stol_clci_fkey IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS stock_lock_seli ON Stock_Lock (stol_stoc_fkey, stol_seli_fkey)
  WHERE stol_seli_fkey IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS stock_lock_poit ON Stock_Lock (stol_stoc_fkey, stol_poit_fkey)
  WHERE stol_poit_fkey IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS stock_lock_osit ON Stock_Lock (stol_stoc_fkey, stol_osit_fkey)
  WHERE stol_osit_fkey IS NOT NULL;
CREATE INDEX IF NOT EXISTS stock_lock_sell_item ON Stock_Lock (stol_seli_fkey);

-- An insert of q reserves q out of the free stock; a change from a to b moves b - a between
-- the two; a delete takes q off the reserved quantity only (a posted exit consumed it).
CREATE OR REPLACE FUNCTION voq_stock_lock_sync() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    UPDATE Stock SET stoc_lock_qty = COALESCE(stoc_lock_qty, 0) + COALESCE(NEW.stol_qty, 0),
                     stoc_actu_qty = COALESCE(stoc_actu_qty, 0) - COALESCE(NEW.stol_qty, 0)
     WHERE stoc_pkey = NEW.stol_stoc_fkey AND COALESCE(NEW.stol_qty, 0) <> 0;
  ELSIF TG_OP = 'UPDATE' THEN
    IF NEW.stol_stoc_fkey IS DISTINCT FROM OLD.stol_stoc_fkey THEN
      UPDATE Stock SET stoc_lock_qty = COALESCE(stoc_lock_qty, 0) - COALESCE(OLD.stol_qty, 0),
                       stoc_actu_qty = COALESCE(stoc_actu_qty, 0) + COALESCE(OLD.stol_qty, 0)
       WHERE stoc_pkey = OLD.stol_stoc_fkey;
      UPDATE Stock SET stoc_lock_qty = COALESCE(stoc_lock_qty, 0) + COALESCE(NEW.stol_qty, 0),
                       stoc_actu_qty = COALESCE(stoc_actu_qty, 0) - COALESCE(NEW.stol_qty, 0)
       WHERE stoc_pkey = NEW.stol_stoc_fkey;
    ELSIF COALESCE(NEW.stol_qty, 0) <> COALESCE(OLD.stol_qty, 0) THEN
      UPDATE Stock
         SET stoc_lock_qty = COALESCE(stoc_lock_qty, 0) + (COALESCE(NEW.stol_qty, 0) - COALESCE(OLD.stol_qty, 0)),
             stoc_actu_qty = COALESCE(stoc_actu_qty, 0) - (COALESCE(NEW.stol_qty, 0) - COALESCE(OLD.stol_qty, 0))
       WHERE stoc_pkey = NEW.stol_stoc_fkey;
    END IF;
  ELSE
    UPDATE Stock SET stoc_lock_qty = COALESCE(stoc_lock_qty, 0) - COALESCE(OLD.stol_qty, 0)
     WHERE stoc_pkey = OLD.stol_stoc_fkey AND COALESCE(OLD.stol_qty, 0) <> 0;
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS stock_lock_sync ON Stock_Lock;
CREATE TRIGGER stock_lock_sync AFTER INSERT OR UPDATE OR DELETE ON Stock_Lock
  FOR EACH ROW EXECUTE FUNCTION voq_stock_lock_sync();
