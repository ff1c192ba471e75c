#pragma once
// Each lane role's fixed tone row: the saturation, dust and air EQ that suit its drum, and the
// body peak an old "filter" amount turns into.
namespace dusker
{
struct RoleTone
{
    float satDrive;
    float satOutput;
    float bodyHz;
    float bodyQ;
    float bodyDb;
    float dust;
    float airHz;
    float airDb;
};

// The row of a role index; an index outside 0..13 gives the kick row.
const RoleTone& moduleSpec (int roleIndex) noexcept;
} // namespace dusker
