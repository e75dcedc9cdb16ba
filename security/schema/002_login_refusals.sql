-- Refused logins, counted per login name and workstation since the last accepted one: after
-- five, each further try waits longer. Every refusal is also kept in Security_Events as a
-- record (seev_access 2), which neither the waiting list nor the release history shows.
CREATE TABLE VOQ_Login_Refusal (
  lore_login citext NOT NULL,
  lore_comp_name citext NOT NULL,
  lore_count integer NOT NULL DEFAULT 0,
  lore_last timestamp,
  PRIMARY KEY (lore_login, lore_comp_name)
);
