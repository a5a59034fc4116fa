#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/catalog/CategoryModel.h"
#include "client/catalog/SeriesBu.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/View.h"

namespace qb {

// The paged category grid: eight categories a page in two rows of four; a tap hands the category
// id (as text) to the click block.
class SeriesBackView : public kit::View {
public:
    static constexpr double kHeight = 164;
    static constexpr int kPerPage = 8;
    using ClickBlock = std::function<void(const std::string& categoryId)>;

    // The frame is ignored: screen wide, kHeight high.
    static std::shared_ptr<SeriesBackView> initWithFrame(const kit::Rect& frame = {});

    void setdata(const std::vector<std::shared_ptr<CategoryModel>>& categories);
    virtual void buEvent(SeriesBu& button);

    // The owner's busy flag; the view itself ignores it.
    bool enable() const { return enable_; }
    void setEnable(bool enable) { enable_ = enable; }
    const std::shared_ptr<kit::ScrollView>& scroView() const { return scroView_; }
    void setClickBlock(ClickBlock block) { clickBlock_ = std::move(block); }

    SeriesBackView();

protected:
    // One button per record (anything with `cat_id`, `cat_name` and `pic`), in pages of kPerPage.
    template <typename Model>
    void layOut(const std::vector<std::shared_ptr<Model>>& records) {
        removeButtons();
        for (std::size_t i = 0; i < records.size(); ++i) addButton(i, records[i]->pic)->loadData(*records[i]);
        setPages(records.size());
    }
    // The buttons, in the order they were laid out.
    std::vector<std::shared_ptr<SeriesBu>> buttons() const;

private:
    void removeButtons();
    std::shared_ptr<SeriesBu> addButton(std::size_t index, const std::string& pic);
    void setPages(std::size_t count);

    std::shared_ptr<kit::ScrollView> scroView_;
    bool enable_ = false;
    ClickBlock clickBlock_;
};

}  // namespace qb
