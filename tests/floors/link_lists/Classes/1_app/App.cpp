// Empty: the fixture's libraries matter only by what they link.
