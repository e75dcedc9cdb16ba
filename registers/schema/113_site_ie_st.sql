-- The state registrations a site holds as tax substitute in other states: one per site and
-- state. Outgoing documents to that state carry it.
CREATE TABLE IF NOT EXISTS Site_IE_ST (
  siest_pkey citext PRIMARY KEY DEFAULT NEWID(),
  siest_site citext NOT NULL,
  siest_uf citext NOT NULL,
  siest_ie_st citext
);
CREATE INDEX IF NOT EXISTS site_ie_st_site_uf ON Site_IE_ST (siest_site, siest_uf);
