-- One settings row per key, whatever its letter case, and branch (a NULL or blank branch is the
-- row for all branches). Rows written twice for one key by workstations that looked before
-- inserting are merged first, the newest row kept; SaveSetting then writes through this index
-- (INSERT ... ON CONFLICT), so two workstations saving one key at once leave one row.
DELETE FROM VOQ_Setting older
  USING VOQ_Setting newer
  WHERE upper(older.sett_pkey::text) = upper(newer.sett_pkey::text)
    AND btrim(coalesce(older.sett_site::text, '')) = btrim(coalesce(newer.sett_site::text, ''))
    AND older.sett_id < newer.sett_id;
DROP INDEX IF EXISTS voq_setting_key_site;
CREATE UNIQUE INDEX voq_setting_key_site
  ON VOQ_Setting (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')));
