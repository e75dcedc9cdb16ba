-- The assembled product made for one sales-order item (its cost is shown on the item).
ALTER TABLE Product_Mount ADD COLUMN IF NOT EXISTS prmo_seli_fkey citext;
CREATE INDEX IF NOT EXISTS product_mount_seli ON Product_Mount (prmo_seli_fkey);
