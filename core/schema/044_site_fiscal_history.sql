-- The fiscal history whose memo text every outgoing document of the site carries; NULL: none.
ALTER TABLE Site ADD COLUMN IF NOT EXISTS site_hifs_id integer;
