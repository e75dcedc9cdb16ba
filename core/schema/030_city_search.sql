-- The city search matches the start of a city's name accent- and case-blind.
CREATE INDEX cities_desc_unaccent_idx ON Cities (voq_unaccent(city_desc::text) text_pattern_ops);
